// Time of one export tick: the frame include files of every checked figure at one
// time, for 1 and 20 copies of a real 31-joint capture. The timer ticks every
// 40 ms, so a tick should take a small part of that.
//
// Usage: export_bench [capture.bvh] [directory]
// (run from the source tree, or name the capture file)

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bvh/LoadFigure.h"
#include "export/ExportSequence.h"
#include "model/Joint.h"
#include "model/Motion.h"
#include "model/PlaybackClock.h"
#include "model/Skeleton.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const std::string capture = argc > 1 ? argv[1] : "tests/data/capture/01_01.bvh";
    std::string pattern = argc > 2 ? std::string(argv[2])
                                   : (fs::temp_directory_path() / "kelvora-bench-XXXXXX").string();
    if (argc <= 2 && !mkdtemp(pattern.data())) return 1;
    const std::string dir = pattern;

    std::vector<std::shared_ptr<const Skeleton>> owned;
    for (int i = 0; i < 20; ++i) {
        std::unique_ptr<Skeleton> figure = LoadFigure(capture, 200, 100, 50);
        if (!figure) return 1;
        figure->name = "copy" + std::to_string(i);
        owned.push_back(std::move(figure));
    }
    std::printf("capture %s, %.3f s\n", capture.c_str(), owned[0]->motion->duration);

    for (int copies : {1, 20}) {
        const std::vector<std::shared_ptr<const Skeleton>> figures(owned.begin(),
                                                                   owned.begin() + copies);
        ExportSequence sequence;
        if (!sequence.Begin(dir, "scene.inc", figures, true)) return 1;
        std::vector<double> ms;
        // Each tick as the main window's timer runs it, drawing aside.
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            const ExportSequence::Step step = sequence.WriteStep();
            if (step == ExportSequence::Step::Failed) return 1;
            if (step == ExportSequence::Step::Finished) break;
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        const int frames = sequence.frame;
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double v : ms) sum += v;
        const double mean = sum / ms.size();
        const double p99 = ms[ms.size() * 99 / 100];
        std::printf(
            "%2d figure(s): %d ticks, mean %.3f ms (%.1f%% of the %d ms tick), median %.3f ms, "
            "99th percentile %.3f ms (%.1f%%), max %.3f ms\n",
            copies, frames, mean, mean / kTickPeriodMs * 100, kTickPeriodMs, ms[ms.size() / 2], p99,
            p99 / kTickPeriodMs * 100, ms.back());
    }
    if (argc <= 2) fs::remove_all(dir);
    return 0;
}
