// Test helper started by the user-button tests: appends how it was started
// to $ARGS_LOG_FILE, one record per start: its directory and each argument
// ended by a NUL byte, then a record separator (0x1E) and a NUL byte.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* file = std::getenv("ARGS_LOG_FILE");
    if (!file) return 10;
    std::string record;
    char cwd[4096];
    record += getcwd(cwd, sizeof cwd) ? cwd : "?";
    record += '\0';
    for (int i = 1; i < argc; ++i) {
        record += argv[i];
        record += '\0';
    }
    record += "\x1e";
    record += '\0';
    // One write of an O_APPEND file, so records of parallel starts never mix.
    const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return 20;
    const bool whole = write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
    close(fd);
    return whole ? 0 : 20;
}
