// Renders exported scenes with the real POV-Ray: the export is only right when the
// ray tracer reads it and draws the figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bvh/LoadFigure.h"
#include "export/ExportSequence.h"
#include "export/FrameInclude.h"
#include "export/PovExport.h"
#include "model/Joint.h"
#include "model/Motion.h"
#include "model/Skeleton.h"
#include "tests/TempDir.h"
#include "tests/TestSupport.h"

namespace fs = std::filesystem;

namespace {

bool HavePovRay() { return std::system("command -v povray >/dev/null 2>&1") == 0; }

std::shared_ptr<Skeleton> Load(const std::string& file, const std::string& name, unsigned char red,
                               unsigned char green, unsigned char blue) {
    std::shared_ptr<Skeleton> figure =
        LoadFigure(std::string(KELVORA_TEST_DATA) + "/" + file, red, green, blue);
    if (figure) figure->name = name;
    return figure;
}

// Everything the Export command writes, for the first `frames` frames.
void Export(const std::string& dir, const std::vector<std::shared_ptr<const Skeleton>>& figures,
            int frames, bool cycle, const std::string& mainFile = "scene.inc") {
    ExportSequence sequence;
    ASSERT_TRUE(sequence.Begin(dir, mainFile, figures, cycle));
    for (int frame = 0; frame < frames; ++frame)
        ASSERT_EQ(sequence.WriteStep(), ExportSequence::Step::Written);
}

// A scene that looks at every bone of frame 0 from the front.
void WriteScene(const std::string& dir, const std::vector<const Skeleton*>& figures) {
    double low[3] = {1e30, 1e30, 1e30}, high[3] = {-1e30, -1e30, -1e30};
    for (const Skeleton* figure : figures) {
        std::istringstream body([&] {
            std::ostringstream os;
            ExportFrame(os, *figure, 0);
            return os.str();
        }());
        for (std::string line; std::getline(body, line);) {
            double p[6];
            if (sscanf(line.c_str(), "cylinder { <%lf, %lf, %lf>, <%lf, %lf, %lf>", &p[0], &p[1],
                       &p[2], &p[3], &p[4], &p[5]) != 6)
                continue;
            for (int i = 0; i < 6; ++i) {
                low[i % 3] = std::min(low[i % 3], p[i]);
                high[i % 3] = std::max(high[i % 3], p[i]);
            }
        }
    }
    const double size = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    std::ofstream scene(dir + "/scene.pov");
    auto vec = [](double x, double y, double z) {
        std::ostringstream os;
        os << "<" << x << ", " << y << ", " << z << ">";
        return os.str();
    };
    const double cx = (low[0] + high[0]) / 2, cy = (low[1] + high[1]) / 2,
                 cz = (low[2] + high[2]) / 2;
    scene << "#version 3.7;\n"
          << "global_settings { assumed_gamma 1.0 }\n"
          << "camera { location " << vec(cx, cy, cz - 1.6 * size) << " look_at " << vec(cx, cy, cz)
          << " }\n"
          << "light_source { " << vec(cx, cy + 2 * size, cz - 3 * size) << " color rgb 1 }\n"
          << "#include \"scene.inc\"\n";
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// A binary PPM as POV-Ray writes it (8 or 16 bits per channel).
Image ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int values[3], found = 0;
    in >> magic;
    while (found < 3 && in) {
        in >> std::ws;
        if (in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
        } else {
            in >> values[found++];
        }
    }
    in.get();
    Image image;
    if (magic != "P6" || found != 3) return image;
    image.width = values[0];
    image.height = values[1];
    const int bytes = values[2] > 255 ? 2 : 1;
    std::vector<unsigned char> raw(static_cast<size_t>(image.width) * image.height * 3 * bytes);
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    if (!in) return Image();
    for (size_t i = 0; i < raw.size(); i += bytes) image.rgb.push_back(raw[i]);
    return image;
}

// Whether one channel (0 red, 2 blue) clearly outweighs the others in the pixel
// whose red value is at rgb[i].
bool IsOf(const Image& image, size_t i, int channel) {
    const int c = image.rgb[i + channel];
    const int o1 = image.rgb[i + (channel + 1) % 3], o2 = image.rgb[i + (channel + 2) % 3];
    return c > 40 && c > 2 * o1 + 10 && c > 2 * o2 + 10;
}

// Pixels of one channel's colour.
int PixelsOf(const Image& image, int channel) {
    int count = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3)
        if (IsOf(image, i, channel)) ++count;
    return count;
}

// The mean column of the pixels of one channel's colour, from 0 at the left.
double MeanColumnOf(const Image& image, int channel) {
    double sum = 0;
    int count = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        if (!IsOf(image, i, channel)) continue;
        sum += static_cast<double>(i / 3 % image.width);
        ++count;
    }
    return count > 0 ? sum / count : -1;
}

// Shell text that runs the POV-Ray command `povray`, its output in povray.log,
// ending with its exit status. On a busy machine POV-Ray may give up before
// its render thread starts ("Timed out waiting for worker thread startup"),
// which says nothing of the scene: that run is tried again.
std::string PovRayRun(const std::string& povray) {
    return "for try in 1 2 3; do " + povray +
           " </dev/null >povray.log 2>&1; status=$?; grep -q 'waiting for worker thread' "
           "povray.log || break; done; (exit $status)";
}

int RunPovRay(const std::string& dir, const std::string& options,
              const std::string& iniFile = "scene.ini") {
    const std::string command =
        "cd '" + dir + "' && " +
        PovRayRun("povray " + iniFile + " -D -A +W160 +H120 +FP " + options);
    return std::system(command.c_str());
}

std::vector<std::string> Images(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir + "/out"))
        if (entry.path().extension() == ".ppm") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Log(const std::string& dir) {
    std::ifstream in(dir + "/povray.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PovRayRenderTest, RendersRealCaptureBesideASingleFrameClip) {
    if (!HavePovRay()) GTEST_SKIP() << "povray is not installed";
    TempDir dir;
    const auto capture = Load("capture/01_01.bvh", "01_01", 255, 0, 0);
    const auto pose = Load("export_pose.bvh", "export_pose", 0, 0, 255);
    ASSERT_TRUE(capture && pose);
    Export(dir.path, {capture, pose}, 3, true);
    WriteScene(dir.path, {capture.get(), pose.get()});

    ASSERT_EQ(RunPovRay(dir.path, "+SF0 +EF2"), 0) << Log(dir.path);
    const auto images = Images(dir.path);
    ASSERT_EQ(images.size(), 3u) << Log(dir.path);
    for (const std::string& file : images) {
        const Image image = ReadPpm(file);
        ASSERT_EQ(image.width, 160) << file;
        EXPECT_GT(PixelsOf(image, 0), 100) << file;
        // The single-frame clip holds its pose in every frame.
        EXPECT_GT(PixelsOf(image, 2), 100) << file;
    }
}

TEST(PovRayRenderTest, RendersNamesWithQuoteAndBackslashAndASingleFrameExport) {
    if (!HavePovRay()) GTEST_SKIP() << "povray is not installed";
    TempDir dir;
    // Its only clip is shorter than one step: the settings render that one frame.
    const auto pose = Load("export_pose.bvh", "my \"pose\\ 1", 0, 0, 255);
    ASSERT_TRUE(pose);
    Export(dir.path, {pose}, 1, false);
    WriteScene(dir.path, {pose.get()});
    ASSERT_TRUE(fs::exists(dir.path + "/my \"pose\\ 1/my \"pose\\ 10.inc"));

    ASSERT_EQ(RunPovRay(dir.path, ""), 0) << Log(dir.path);
    const auto images = Images(dir.path);
    ASSERT_EQ(images.size(), 1u) << Log(dir.path);
    EXPECT_GT(PixelsOf(ReadPpm(images[0]), 2), 100) << images[0];
}

// Two clips of one name each render in their own pose, where they stand: the
// second is exported under its own name, and its blob reads its own files.
TEST(PovRayRenderTest, RendersTwoClipsOfOneNameApart) {
    if (!HavePovRay()) GTEST_SKIP() << "povray is not installed";
    TempDir dir;
    // The same pose 60 units to the left (POV-Ray's x grows to the right).
    std::string moved;
    {
        std::ifstream in(std::string(KELVORA_TEST_DATA) + "/export_pose.bvh");
        std::ostringstream text;
        text << in.rdbuf();
        moved = text.str();
    }
    const std::string::size_type at = moved.find("\n30 17 -17 ");
    ASSERT_NE(at, std::string::npos);
    moved.replace(at, 3, "\n-30");
    std::ofstream(dir.path + "/moved.bvh") << moved;
    const auto right = Load("export_pose.bvh", "pose", 255, 0, 0);
    std::shared_ptr<Skeleton> left = LoadFigure(dir.path + "/moved.bvh", 0, 0, 255);
    ASSERT_TRUE(right && left);
    left->name = "pose";
    Export(dir.path, {right, left}, 1, true);
    WriteScene(dir.path, {right.get(), left.get()});
    ASSERT_TRUE(fs::exists(dir.path + "/pose_2/pose_20.inc"));

    ASSERT_EQ(RunPovRay(dir.path, ""), 0) << Log(dir.path);
    const auto images = Images(dir.path);
    ASSERT_EQ(images.size(), 1u) << Log(dir.path);
    const Image image = ReadPpm(images[0]);
    ASSERT_GT(PixelsOf(image, 0), 100);
    ASSERT_GT(PixelsOf(image, 2), 100);
    EXPECT_GT(MeanColumnOf(image, 0), image.width * 0.6);
    EXPECT_LT(MeanColumnOf(image, 2), image.width * 0.4);
}

// POV-Ray reads at most 255 characters into one string literal, so the main
// include file splits a longer frame path into several; every name that a frame
// file can have renders, up to its 255 bytes with ".inc" and the frame digits.
TEST(PovRayRenderTest, RendersTheLongestNamesAFrameFileCanHave) {
    if (!HavePovRay()) GTEST_SKIP() << "povray is not installed";
    std::string mixed;
    for (int i = 0; i < 250; ++i) mixed += i % 2 ? '"' : '\\';
    struct Case {
        const char* clip;
        std::string name;
    } cases[] = {
        // "name/name" just fits one literal, and just does not.
        {"export_pose.bvh", std::string(127, 'a')},
        {"export_pose.bvh", std::string(128, 'a')},
        // An escaped quote counts as one character, a backslash's escape as two.
        {"export_pose.bvh", std::string(127, '"')},
        {"export_pose.bvh", mixed},
        // One frame digit, and the capture's three (573 frames).
        {"export_pose.bvh", std::string(250, 'a')},
        {"capture/01_01.bvh", std::string(248, 'c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto figure = Load(c.clip, c.name, 0, 0, 255);
        ASSERT_TRUE(figure);
        Export(dir.path, {figure}, 1, true);
        WriteScene(dir.path, {figure.get()});

        ASSERT_EQ(RunPovRay(dir.path, "+SF0 +EF0"), 0) << Log(dir.path);
        const auto images = Images(dir.path);
        ASSERT_EQ(images.size(), 1u) << Log(dir.path);
        EXPECT_GT(PixelsOf(ReadPpm(images[0]), 2), 100);
    }
}

// The README's example scene, kept word for word in render/walk.pov, shows an
// export of a real capture as the program's first view does: at 7.92 s (frame
// 198) the figure stands right of the middle there. Mirrored, it would stand as
// far left.
TEST(PovRayRenderTest, TheReadmeSceneShowsTheFirstViewTheRightWayRound) {
    if (!HavePovRay()) GTEST_SKIP() << "povray is not installed";
    const std::string scene = ReadFileText(std::string(KELVORA_TEST_DATA) + "/render/walk.pov");
    ASSERT_FALSE(scene.empty());
    std::string indented;
    std::istringstream lines(scene);
    for (std::string line; std::getline(lines, line);)
        indented += (line.empty() ? line : "    " + line) + "\n";
    EXPECT_NE(ReadFileText(std::string(KELVORA_TEST_DATA) + "/../../README.md").find(indented),
              std::string::npos)
        << "the README's example scene differs from render/walk.pov";

    TempDir dir;
    const auto capture = Load("capture/01_01.bvh", "01_01", 255, 0, 0);
    ASSERT_TRUE(capture);
    constexpr int kFrame = 198;
    Export(dir.path, {capture}, kFrame + 1, false, "walk.inc");
    std::ofstream(dir.path + "/walk.pov") << scene;

    const std::string frame = std::to_string(kFrame);
    ASSERT_EQ(RunPovRay(dir.path, "+SF" + frame + " +EF" + frame, "walk.ini"), 0) << Log(dir.path);
    const auto images = Images(dir.path);
    ASSERT_EQ(images.size(), 1u) << Log(dir.path);
    const Image image = ReadPpm(images[0]);
    ASSERT_GT(PixelsOf(image, 0), 20);
    EXPECT_GT(MeanColumnOf(image, 0), image.width * 0.55);
}

// `text` as one word for the shell, in single quotes.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// The shell command that runs POV-Ray on the settings file dir/iniFile, as the
// README says, at a tiny size, leaving its output in povray.log and its exit
// status in povray.rc: a name that holds a space or "=", or starts with "+" or
// "-", goes to POV-Ray in double quotes, since it would take it for options. A
// settings file whose scene name POV-Ray misreads may leave it busy for good:
// it ends after a minute.
std::string PovRayCommand(const std::string& dir, const std::string& iniFile) {
    const bool readAsOptions =
        iniFile.find_first_of(" =") != std::string::npos || iniFile[0] == '+' || iniFile[0] == '-';
    const std::string argument = readAsOptions ? "\"" + iniFile + "\"" : iniFile;
    return "(cd " + ShellWord(dir) + " && " +
           PovRayRun("timeout -s KILL 60 povray " + ShellWord(argument) + " -D +W8 +H8") +
           "; echo $? >povray.rc)";
}

// True when the POV-Ray run of PovRayCommand in `dir` ended well and its scene
// printed `marker`.
bool PovRayPrinted(const std::string& dir, const std::string& marker) {
    std::ifstream rc(dir + "/povray.rc");
    int status = -1;
    rc >> status;
    return status == 0 && Log(dir).find(marker) != std::string::npos;
}

// The main include names that the export refuses for the settings file are the
// ones whose scene name POV-Ray does not read back from it, or whose settings
// file POV-Ray cannot be run on: run on the settings file as the README says,
// POV-Ray opens the scene of every accepted name, which reads the main include,
// and none of a refused one. A backslash is refused whatever follows it,
// although POV-Ray takes a few pairs such as "\b" as written.
TEST(PovRayRenderTest, ReadsTheSceneNameOfEveryAcceptedMainInclude) {
    if (!HavePovRay()) GTEST_SKIP() << "povray is not installed";
    const auto pose = Load("export_pose.bvh", "pose", 0, 0, 255);
    ASSERT_TRUE(pose);
    struct Case {
        std::string file;
        bool accepted;
        // Whether POV-Ray reliably reads or fails on the name, so that its run
        // tells something.
        bool decided = true;
    } cases[] = {
        {"plain.inc", true},
        {"in ner.inc", true},
        {"trail .inc", true},
        {"a  b.inc", true},
        {"a=b.inc", true},
        {"a+b.inc", true},
        {"-a.inc", true},
        {"+a.inc", true},
        {"=a.inc", true},
        {"a].inc", true},
        {"a=b=.inc", true},
        {"-+a.inc", true},
        {"a$b.inc", true},
        {"a%b{c}.inc", true},
        {"a!&()*?<>|`~^@:.inc", true},
        {".inc", true},  // the name the export dialog offers
        {"walk", true},
        {"scene.v;2", true},
        {"a[1].inc", false},
        {"[a].inc", false},
        {"a[.inc", false},
        {"scene;v2.inc", false},
        {"a#b.inc", false},
        {"a'b.inc", false},
        {"a\"b.inc", false},
        {"a,b.inc", false},
        {" lead.inc", false},
        {"x\\.inc", false},
        {"a\\ b.inc", false},
        {"\xC3\xA9t\xC3\xA9.inc", false},
        {"\xE9t\xE9.inc", false},
        // POV-Ray 3.7 stops on a scene file name of 200 characters before ".pov",
        // but at exactly 200 its stack guard misses the overflow about one run in
        // 256 and the scene renders: only the refusal counts there.
        {std::string(199, 'a') + ".inc", true},
        {std::string(200, 'a') + ".inc", false, false},
        {std::string(210, 'a') + ".inc", false},
    };
    // One folder per name, rendered side by side as many at a time as the
    // machine has cores: POV-Ray takes most of a second for even an empty scene.
    const unsigned rendersAtOnce = std::max(2u, std::thread::hardware_concurrency());
    unsigned rendersStarted = 0;
    std::vector<std::unique_ptr<TempDir>> dirs;
    std::string commands;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dirs.push_back(std::make_unique<TempDir>());
        const std::string& dir = dirs.back()->path;
        ExportSequence sequence;
        CapturedErrors errors;
        ASSERT_EQ(sequence.Begin(dir, c.file, {pose}, true), c.accepted);
        if (c.accepted) {
            ASSERT_EQ(sequence.WriteStep(), ExportSequence::Step::Written);
            EXPECT_NE(ReadFileText(dir + "/" + sequence.iniFile)
                          .find("\nInput_File_Name=" + sequence.povFile + "\n"),
                      std::string::npos);
            std::ofstream(dir + "/" + sequence.povFile) << "#version 3.7;\n#include \"" << c.file
                                                        << "\"\n#debug \"kelvora scene read\\n\"\n";
        } else {
            // Asked with the settings file the export would have written.
            ASSERT_TRUE(
                WriteIniFile(dir, sequence.iniFile, sequence.povFile, 0, kExportFrameStep, true));
            fs::create_directory(dir + "/out");
            std::ofstream(dir + "/" + sequence.povFile) << "#debug \"kelvora scene read\\n\"\n";
        }
        if (!c.decided) continue;
        commands += PovRayCommand(dir, sequence.iniFile) + " & ";
        if (++rendersStarted % rendersAtOnce == 0) commands += "wait; ";
    }
    std::system((commands + "wait").c_str());
    for (size_t i = 0; i < dirs.size(); ++i) {
        if (!cases[i].decided) continue;
        EXPECT_EQ(PovRayPrinted(dirs[i]->path, "kelvora scene read"), cases[i].accepted)
            << cases[i].file << "\n"
            << Log(dirs[i]->path);
    }
}

}  // namespace
