#pragma once
// What may stand where a file is expected: a pipe, a device, a socket, a
// folder. The tests put one behind a symbolic link and check that no writer
// replaced it with an ordinary file.

#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace tw::test
{

enum class Node { Fifo, Device, Socket, Folder };

struct NodeCase {
    Node node;
    const char *said; // how a message names it
};

inline constexpr NodeCase kNodeCases[] = {
    {Node::Fifo, "is a pipe (FIFO), not a file"},
    {Node::Device, "is a device, not a file"},
    {Node::Socket, "is a socket, not a file"},
    {Node::Folder, "a folder"},
};

// Makes `node` at `path`. A device of its own needs root; otherwise the
// node is a link to /dev/null, which an ordinary user cannot replace
// anyway, so only the message can tell the refusal from a failed rename.
inline bool makeNode(Node node, const std::string &path)
{
    switch (node) {
    case Node::Fifo:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case Node::Device:
        if (::geteuid() == 0)
            return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        return ::symlink("/dev/null", path.c_str()) == 0;
    case Node::Socket: {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        if (path.size() >= sizeof addr.sun_path)
            return false;
        path.copy(addr.sun_path, path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }
    case Node::Folder:
        return ::mkdir(path.c_str(), 0700) == 0;
    }
    return false;
}

// True while `path` (its link followed) is still the kind of node made.
inline bool nodeIntact(Node node, const std::string &path)
{
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0)
        return false;
    switch (node) {
    case Node::Fifo:
        return S_ISFIFO(st.st_mode);
    case Node::Device:
        return S_ISCHR(st.st_mode);
    case Node::Socket:
        return S_ISSOCK(st.st_mode);
    case Node::Folder:
        return S_ISDIR(st.st_mode);
    }
    return false;
}

} // namespace tw::test
