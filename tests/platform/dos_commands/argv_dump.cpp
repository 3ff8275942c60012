// Test helper started by the command tests: records how it was started.
//   argv_dump [args...]          writes its directory and arguments to $ARGV_DUMP_FILE
//   argv_dump --exit N           ends with return code N
//   argv_dump --sleep MS args... waits MS milliseconds, then records
//   argv_dump --wait-for PATH args... waits until PATH exists (a minute at most), then records
//   argv_dump --echo OUT ERR     writes OUT to standard output and ERR to standard error
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// cwd, then every argument after argv[0], each ended by a NUL byte; written
// under a temporary name and renamed, so a reader never sees half of it.
int record(int argc, char** argv, int first) {
    const char* file = std::getenv("ARGV_DUMP_FILE");
    if (!file)
        return 10;
    std::string data;
    char cwd[4096];
    data += getcwd(cwd, sizeof cwd) ? cwd : "?";
    data += '\0';
    for (int i = first; i < argc; ++i) {
        data += argv[i];
        data += '\0';
    }
    std::string tmp = std::string(file) + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return 20;
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
    return std::rename(tmp.c_str(), file) == 0 ? 0 : 20;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--exit") == 0)
        return std::atoi(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "--sleep") == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return record(argc, argv, 3);
    }
    if (argc >= 3 && std::strcmp(argv[1], "--wait-for") == 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (::access(argv[2], F_OK) != 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return record(argc, argv, 3);
    }
    if (argc >= 4 && std::strcmp(argv[1], "--echo") == 0) {
        std::fputs(argv[2], stdout);
        std::fflush(stdout);
        std::fputs(argv[3], stderr);
        return 0;
    }
    return record(argc, argv, 1);
}
