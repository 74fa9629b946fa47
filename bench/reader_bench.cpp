// Reader throughput and peak memory on the real capture files and on a large
// generated file; compared with Assimp's importer where it is available. Then
// the peak memory of crafted files whose layouts once made a read take many
// times their size (Assimp is not asked about those), and of rigs with many
// joints and one frame, which a read must take without running into its
// memory limit. Every file should peak within ten times its size and 64 MB,
// and what a read keeps beside the file (the growth of the peak less the
// file's bytes) stays within the reader's limit unless the file is refused.
//
// Every measurement runs in a fresh child process (this program started again
// with --measure), so that each peak resident size belongs to one reader alone.
//
//   reader_bench [large-file-megabytes [crafted-file-megabytes]]   (default 110, 20)

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bvh/BvhReader.h"
#include "model/ErrorReporting.h"
#include "model/Joint.h"
#include "model/Motion.h"
#include "tests/ManyJointRig.h"

#ifdef KELVORA_HAVE_ASSIMP
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#endif

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Child side: reads `path` `repeats` times with one reader and prints the best
// time, the peak resident size and the size before the first read.
int Measure(const std::string& which, const std::string& path, int repeats) {
    SetErrorHandler([](const std::string&) {});
    const long baseline = PeakKilobytes();
    double best = 1e30;
    bool ok = true;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (which == "kelvora") {
            Joint* root = nullptr;
            Motion* motion = nullptr;
            BvhReader reader(path);
            ok = reader.Read(root, motion);
            best = std::min(best, Seconds(start));
            delete root;
            delete motion;
#ifdef KELVORA_HAVE_ASSIMP
        } else if (which == "assimp") {
            Assimp::Importer importer;
            const aiScene* scene = importer.ReadFile(path, 0);
            ok = scene != nullptr;
            best = std::min(best, Seconds(start));
#endif
        } else {
            return 2;
        }
    }
    std::printf("%.9f %ld %ld %d\n", best, PeakKilobytes(), baseline, ok ? 1 : 0);
    return 0;
}

struct Figures {
    double seconds = 0;
    long peakKb = 0;
    long baselineKb = 0;
    bool ok = false;
};

std::string SelfPath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    buffer[n] = 0;
    return buffer;
}

bool RunChild(const std::string& which, const std::string& path, int repeats, Figures& out) {
    const std::string command =
        "'" + SelfPath() + "' --measure " + which + " '" + path + "' " + std::to_string(repeats);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    int ok = 0;
    const int fields =
        std::fscanf(pipe, "%lf %ld %ld %d", &out.seconds, &out.peakKb, &out.baselineKb, &ok);
    out.ok = ok != 0;
    return pclose(pipe) == 0 && fields == 4;
}

long long FileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// The hierarchy of 01_01.bvh with its frames repeated until the frame data
// reaches `megabytes`.
std::string MakeLargeFile(const std::string& source, long long megabytes) {
    std::ifstream in(source, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string::size_type count = text.find("Frames:");
    const std::string::size_type time = text.find("Frame Time:", count);
    const std::string::size_type data = text.find('\n', time);
    if (count == std::string::npos || time == std::string::npos || data == std::string::npos)
        return "";
    const std::string frames = text.substr(data + 1);
    const long long sourceFrames = std::count(frames.begin(), frames.end(), '\n');
    const long long copies = (megabytes * 1000 * 1000 + static_cast<long long>(frames.size()) - 1) /
                             static_cast<long long>(frames.size());
    const std::string path = "/tmp/kelvora_reader_bench_large.bvh";
    std::ofstream out(path, std::ios::binary);
    out << text.substr(0, count) << "Frames: " << copies * sourceFrames << "\n"
        << text.substr(time, data + 1 - time);
    for (long long i = 0; i < copies; ++i) out << frames;
    return out ? path : "";
}

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = "/tmp/kelvora_reader_bench_" + name + ".bvh";
    std::ofstream out(path, std::ios::binary);
    out << text;
    return out ? path : "";
}

std::string Repeat(const std::string& text, long long times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(times));
    for (long long i = 0; i < times; ++i) out += text;
    return out;
}

const char* const kOneValue = "MOTION\nFrames: 1\nFrame Time: 1\n0\n";

// Files of about `bytes` whose layout multiplies what a read keeps: each End
// Site copies its parent's name, each channel costs more than its keyword's
// bytes, every value more than its one digit and blank.
struct Layout {
    const char* name;
    std::string text;
};
std::vector<Layout> CraftedLayouts(long long bytes) {
    const std::string endSite = "End Site { OFFSET 0 0 0 }\n";
    const long long channels = bytes * 3 / 40;  // 1.5 M for 20 MB: 10 bytes each, one value
    const long long values = bytes / 2;         // "0\n"
    const long long sites = bytes / static_cast<long long>(endSite.size());
    return {
        {"long ROOT name, 63 End Sites",
         "HIERARCHY\nROOT " + std::string(static_cast<std::size_t>(bytes), 'n') +
             "\n{\nOFFSET 0 0 0\nCHANNELS 1 Xrotation\n" + Repeat(endSite, 63) + "}\n" + kOneValue},
        {"channels with one frame", "HIERARCHY\nROOT r\n{\nOFFSET 0 0 0\nCHANNELS " +
                                        std::to_string(channels) + Repeat(" Xrotation", channels) +
                                        "\n" + endSite + "}\nMOTION\nFrames: 1\nFrame Time: 1\n" +
                                        Repeat("0 ", channels) + "\n"},
        {"one channel of 0 values", "HIERARCHY\nROOT r\n{\nOFFSET 0 0 0\nCHANNELS 1 Xrotation\n" +
                                        endSite + "}\nMOTION\nFrames: " + std::to_string(values) +
                                        "\nFrame Time: 1\n" + Repeat("0\n", values)},
        {"End Sites", "HIERARCHY\nROOT r\n{\nOFFSET 0 0 0\nCHANNELS 1 Xrotation\n" +
                          Repeat(endSite, sites) + "}\n" + kOneValue},
    };
}

// tests/data of the source tree this program was built from.
std::string TestData() {
    std::string root = __FILE__;  // <root>/bench/reader_bench.cpp
    for (int i = 0; i < 2; ++i) {
        const std::string::size_type slash = root.find_last_of('/');
        root.erase(slash == std::string::npos ? 0 : slash);
    }
    return (root.empty() ? "." : root) + "/tests/data";
}

// The most a read may peak at: ten times the file's size and 64 MB.
constexpr long long kPeakBytesPerFileByte = 10;
constexpr long long kPeakBytesForAnyFile = 64LL << 20;

void Report(long long bytes, const char* who, const Figures& f) {
    const double mb = bytes / 1e6;
    const double besideMb = (f.peakKb - f.baselineKb) * 1024.0 / 1e6 - mb;
    const double limitMb =
        (MemoryBudget::kBytesPerFileByte * bytes + MemoryBudget::kBytesForAnyFile) / 1e6;
    const bool within = f.peakKb * 1024LL <= kPeakBytesPerFileByte * bytes + kPeakBytesForAnyFile;
    std::printf(
        "  %-8s %8.1f MB/s  %8.2f ms  peak %7.1f MB (%.2fx file), beside the file %.1f of "
        "%.1f MB%s%s\n",
        who, mb / f.seconds, f.seconds * 1e3, f.peakKb * 1024.0 / 1e6, f.peakKb * 1024.0 / bytes,
        besideMb, limitMb, f.ok ? "" : "  [refused]", within ? "" : "  [above 10x + 64 MB]");
}

// Writes `text`, measures one read of it in a child and reports it.
void MeasureWritten(const std::string& name, const char* title, const std::string& text) {
    const std::string file = WriteFile(name, text);
    const long long bytes = FileSize(file);
    std::printf("%s  (%.1f MB)\n", title, bytes / 1e6);
    Figures ours;
    if (file.empty() || !RunChild("kelvora", file, 1, ours))
        std::printf("  kelvora  measurement failed\n");
    else
        Report(bytes, "kelvora", ours);
    std::remove(file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--measure") == 0)
        return Measure(argv[2], argv[3], std::atoi(argv[4]));

    const long long largeMb = argc > 1 ? std::atoll(argv[1]) : 110;
    const long long craftedMb = argc > 2 ? std::atoll(argv[2]) : 20;
    const std::string capture = TestData() + "/capture/";
    std::vector<std::string> files = {capture + "01_01.bvh", capture + "Boxing_Toes.bvh",
                                      capture + "test_mocapbank.bvh"};
    const std::string large = MakeLargeFile(capture + "01_01.bvh", largeMb);
    if (large.empty()) {
        std::fprintf(stderr, "cannot write the large file\n");
        return 1;
    }
    files.push_back(large);

    std::printf(
        "peak = resident high-water mark of the measuring process; beside the file = its\n"
        "growth over the size before the first read, less the file's bytes, of the reader's\n"
        "limit of %llu times the file and %llu MB\n",
        static_cast<unsigned long long>(MemoryBudget::kBytesPerFileByte),
        static_cast<unsigned long long>(MemoryBudget::kBytesForAnyFile >> 20));
    for (const std::string& file : files) {
        const long long bytes = FileSize(file);
        const bool big = bytes > 50 * 1000 * 1000;
        const int repeats = big ? 3 : 10;
        std::printf("%s  (%.1f MB)\n", file.c_str(), bytes / 1e6);
        Figures ours;
        if (!RunChild("kelvora", file, repeats, ours)) {
            std::printf("  kelvora  measurement failed\n");
            continue;
        }
        Report(bytes, "kelvora", ours);
#ifdef KELVORA_HAVE_ASSIMP
        Figures theirs;
        if (RunChild("assimp", file, big ? 1 : repeats, theirs)) {
            Report(bytes, "assimp", theirs);
            std::printf("  speed ratio kelvora/assimp: %.2fx\n", theirs.seconds / ours.seconds);
        } else {
            std::printf("  assimp   measurement failed\n");
        }
#endif
    }
    std::remove(large.c_str());

    std::printf("\ncrafted files, %lld MB each\n", craftedMb);
    int index = 0;
    for (const Layout& layout : CraftedLayouts(craftedMb * 1000 * 1000))
        MeasureWritten("crafted" + std::to_string(index++), layout.name, layout.text);

    std::printf("\nrigs of many joints, six channels each, one frame\n");
    for (int joints : {2000, 20000}) {
        const std::string title = std::to_string(joints) + " joints";
        MeasureWritten("rig" + std::to_string(joints), title.c_str(), ManyJointRig(joints));
    }
    MeasureWritten("rig120000", "120000 joints, a rest pose of zeros", ManyJointRig(120000, true));
    return 0;
}
