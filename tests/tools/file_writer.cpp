// A writer process for the writer-guard tests, driven line by line on its
// standard input; it answers "ok" or "failed <reason>" to every command:
//   open-write PATH   open (create) for writing, appending
//   open-rdwr PATH    open an existing file for reading and writing
//   open-read PATH    open an existing file for reading only
//   write N           write N bytes through the descriptor
//   map N             map the first N bytes shared and writable
//   map-write         write through the mapping
//   close             close the descriptor (a mapping stays)
//   unmap             remove the mapping
// It ends at the end of its input.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace
{

struct Writer {
    int fd = -1;
    char* map = nullptr;
    size_t mapLength = 0;
    unsigned round = 0;

    bool run(const std::string& command, const std::string& argument)
    {
        if (command == "open-write")
            fd = ::open(argument.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        else if (command == "open-rdwr")
            fd = ::open(argument.c_str(), O_RDWR | O_CLOEXEC);
        else if (command == "open-read")
            fd = ::open(argument.c_str(), O_RDONLY | O_CLOEXEC);
        else if (command == "write") {
            const std::string data(std::strtoul(argument.c_str(), nullptr, 10),
                                   char('a' + round++ % 26));
            return ::write(fd, data.data(), data.size()) == ssize_t(data.size());
        } else if (command == "map") {
            mapLength = std::strtoul(argument.c_str(), nullptr, 10);
            void* at = ::mmap(nullptr, mapLength, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            map = at == MAP_FAILED ? nullptr : static_cast<char*>(at);
            return map != nullptr;
        } else if (command == "map-write") {
            std::memset(map, 'm', mapLength);
            return true;
        } else if (command == "close") {
            const int closed = ::close(fd);
            fd = -1;
            return closed == 0;
        } else if (command == "unmap") {
            return ::munmap(map, mapLength) == 0;
        } else {
            errno = EINVAL;
            return false;
        }
        return fd >= 0;
    }
};

} // namespace

int main()
{
    Writer writer;
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const size_t space = text.find(' ');
        const std::string command = text.substr(0, space);
        const std::string argument = space == std::string::npos ? "" : text.substr(space + 1);
        if (writer.run(command, argument))
            std::printf("ok\n");
        else
            std::printf("failed %s\n", std::strerror(errno));
        std::fflush(stdout);
    }
    return 0;
}
