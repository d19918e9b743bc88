// The floor under the batch generator: what writing its files costs at the
// least on this machine. Reads every file of a finished run into memory, then
// (timed) writes the same bytes again into another folder the way the run
// writes them: each under a temporary name, renamed into place, the folder's
// file system synced once at the end, on JOBS threads taking every JOBS-th
// character. Prints "wall_us cpu_us" a character for the timed part.
// usage: zelvars-floor RUN_FOLDER OUT_FOLDER JOBS
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct File {
    std::string name, bytes;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    // The pid read once, as the run does.
    static const std::string suffix = ".part-" + std::to_string(::getpid());
    const std::string temporary = path + suffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written && ::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zelvars-floor RUN_FOLDER OUT_FOLDER JOBS\n");
        return 2;
    }
    const fs::path run = argv[1], out = argv[2];
    const int jobs = std::max(1, std::atoi(argv[3]));
    // A character's files share their stem: character-0001.vcr3, .json, ...
    std::map<std::string, std::vector<File>> characters;
    for (const auto& entry : fs::directory_iterator(run)) {
        std::ifstream in(entry.path(), std::ios::binary);
        File file{entry.path().filename().string(), {std::istreambuf_iterator<char>(in), {}}};
        characters[entry.path().stem().string()].push_back(std::move(file));
    }
    std::vector<const std::vector<File>*> list;
    for (const auto& [stem, files] : characters) list.push_back(&files);
    fs::create_directories(out);

    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = cpuSeconds();
    std::vector<std::thread> threads;
    bool failed = false;
    for (int w = 0; w < jobs; ++w)
        threads.emplace_back([&, w] {
            for (std::size_t i = static_cast<std::size_t>(w); i < list.size(); i += static_cast<std::size_t>(jobs))
                for (const File& file : *list[i])
                    if (!writeFile((out / file.name).string(), file.bytes)) failed = true;
        });
    for (std::thread& thread : threads) thread.join();
    const int dir = ::open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::syncfs(dir) != 0) failed = true;
    if (dir >= 0) ::close(dir);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = cpuSeconds() - cpu0;
    if (failed || list.empty()) {
        std::fprintf(stderr, "zelvars-floor: could not write the files into %s\n", out.c_str());
        return 1;
    }
    const double n = static_cast<double>(list.size());
    std::printf("%.1f %.1f\n", wall * 1e6 / n, cpu * 1e6 / n);
    return 0;
}
