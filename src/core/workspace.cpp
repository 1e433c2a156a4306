/*
 * Resets the shared calculator state so the next calculator window starts empty.
 */
#include "core/workspace.h"

namespace tw
{

void Workspace::releaseCalculator()
{
    ReportLines.erase();
    ScratchText.erase();
    Inputs.erase();
    WorkTable.erase();
    Mode = 0;
    ItemCount = 0;
    GraphKind = 0;
}

} // namespace tw
