#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bvh/BvhReader.h"
#include "model/DegreeOfFreedom.h"
#include "model/ErrorReporting.h"
#include "model/Joint.h"
#include "model/Motion.h"
#include "tests/ManyJointRig.h"
#include "tests/ReadableUtf8.h"
#include "tests/TempDir.h"
#include "tests/TestSupport.h"

namespace {

struct ReadResult {
    bool ok = false;
    std::unique_ptr<Joint> root;
    std::unique_ptr<Motion> motion;
    std::vector<std::string> errors;
};

ReadResult ReadFile(const std::string& path, BvhReader::LineNumber firstLine = 1) {
    ReadResult result;
    Joint* root = reinterpret_cast<Joint*>(1);
    Motion* motion = reinterpret_cast<Motion*>(1);
    {
        CapturedErrors errors;
        result.ok = BvhReader(path, firstLine).Read(root, motion);
        result.errors = std::move(errors.messages);
    }
    result.root.reset(root);
    result.motion.reset(motion);
    return result;
}

ReadResult ReadText(const std::string& text, const std::string& name = "clip.bvh",
                    BvhReader::LineNumber firstLine = 1) {
    TempDir dir;
    return ReadFile(dir.Write(name, text), firstLine);
}

// The one message of a failed read, with the temp path cut down to "<file>".
std::string ParseMessage(const ReadResult& r) {
    if (r.ok || r.errors.size() != 1) return "<no single error>";
    const std::string& m = r.errors[0];
    const std::string prefix = "Parse error at ";
    const std::string::size_type name = m.find("clip.bvh:");
    if (m.compare(0, prefix.size(), prefix) != 0 || name == std::string::npos) return m;
    return "<file>:" + m.substr(name + 9);
}

int CountJoints(const Joint& joint) {
    int n = 1;
    for (const auto& child : joint.children) n += CountJoints(*child);
    return n;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::string::size_type at = 0; (at = text.find(from, at)) != std::string::npos;
         at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// A root with three channels, one joint with two and their End Sites; frames follow.
const std::string kHead =
    "HIERARCHY\n"
    "ROOT Hips\n"
    "{\n"
    "  OFFSET 1 2 3\n"
    "  CHANNELS 3 Xposition Yposition Zposition\n"
    "  JOINT Chest\n"
    "  {\n"
    "    OFFSET 0 5 0\n"
    "    CHANNELS 2 Zrotation Xrotation\n"
    "    End Site\n"
    "    {\n"
    "      OFFSET 0 1 0\n"
    "    }\n"
    "  }\n"
    "}\n"
    "MOTION\n";  // line 16

const std::string kValid = kHead +
                           "Frames: 2\n"
                           "Frame Time: 0.5\n"
                           "1 2 3 4 5\n"
                           "6 7 8 9 10\n";

TEST(BvhReaderTest, RealCaptureFiles) {
    struct Case {
        const char* file;
        int joints, channels, frames;
        double frameTime;
        RotationOrder rootOrder;
        IndexTriple rootRotation;
        // Column 0, column 3 and the last column of the first frame; column 0 and
        // the last column of the last frame.
        double first[3], last[2];
    } cases[] = {
        // clang-format off
        {"01_01.bvh", 38, 96, 2752, .0083333, {AxisZ, AxisY, AxisX}, {5, 4, 3},
         {9.3722, 0, 0}, {8.8787, -0.9244}},
        {"Boxing_Toes.bvh", 26, 66, 3070, 0.01, {AxisZ, AxisX, AxisY}, {4, 5, 3},
         {-6.101614, 1.327254, 1.342132}, {27.973049, -1.277767}},
        {"test_mocapbank.bvh", 24, 60, 455, 0.033333, {AxisZ, AxisX, AxisY}, {4, 5, 3},
         {-44.0003, -7.98, -6.34}, {-47.3922, -7.44}},
        // clang-format on
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = std::string(KELVORA_TEST_DATA) + "/capture/" + c.file;
        if (std::string(c.file) == "Boxing_Toes.bvh") {
            // This recording holds one frame more than its header declares: the
            // extra values are refused. A copy that declares them reads.
            const ReadResult refused = ReadFile(path);
            EXPECT_FALSE(refused.ok);
            EXPECT_EQ(refused.errors, std::vector<std::string>{
                                          "Parse error at " + path +
                                          ":3199: end of file expected, but \"27.973049\" found "
                                          "instead"});
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            path = dir.Write(c.file, Replace(text, "Frames:    3069", "Frames:    3070"));
        }
        const ReadResult r = ReadFile(path);
        ASSERT_TRUE(r.ok) << r.errors[0];
        EXPECT_TRUE(r.errors.empty());
        EXPECT_EQ(CountJoints(*r.root), c.joints);
        EXPECT_EQ(r.root->name, "Hips");
        EXPECT_EQ(r.root->positionChannels, IndexTriple(0, 1, 2));
        EXPECT_EQ(r.root->rotationChannels, c.rootRotation);
        EXPECT_EQ(r.root->rotationOrder, c.rootOrder);
        EXPECT_EQ(r.root->children[0]->rotationOrder, c.rootOrder);
        const Motion& m = *r.motion;
        EXPECT_EQ(m.name, std::string(c.file).substr(0, std::string(c.file).size() - 4));
        ASSERT_EQ(m.channelCount, c.channels);
        ASSERT_EQ(m.channels.size(), static_cast<size_t>(c.channels));
        EXPECT_DOUBLE_EQ(m.duration, (c.frames - 1) * c.frameTime);
        EXPECT_EQ(m.channels[0]->name, "Hips.Xposition");
        EXPECT_EQ(m.channels[0]->kind, ChannelKind::Position);
        EXPECT_EQ(m.channels[3]->kind, ChannelKind::Rotation);
        for (const auto& ch : m.channels) {
            EXPECT_EQ(ch->sampleCount, c.frames);
            EXPECT_EQ(ch->duration, m.duration);
            EXPECT_EQ(ch->times, m.channels[0]->times);  // one shared times array
        }
        const int f = c.frames - 1, l = c.channels - 1;
        EXPECT_EQ(m.channels[0]->values[0], c.first[0]);
        EXPECT_EQ(m.channels[3]->values[0], c.first[1]);
        EXPECT_EQ(m.channels[l]->values[0], c.first[2]);
        EXPECT_EQ(m.channels[0]->values[f], c.last[0]);
        EXPECT_EQ(m.channels[l]->values[f], c.last[1]);
    }
}

TEST(BvhReaderTest, BuildsTreeColumnsAndChannels) {
    const ReadResult r = ReadText(kValid);
    ASSERT_TRUE(r.ok) << ParseMessage(r);
    EXPECT_TRUE(r.errors.empty());
    const Joint& hips = *r.root;
    EXPECT_EQ(hips.parent, nullptr);
    EXPECT_TRUE(hips.offset == Vector3(1, 2, 3));
    EXPECT_TRUE(hips.rotation == Vector3(0, 0, 0));
    EXPECT_EQ(hips.positionChannels, IndexTriple(0, 1, 2));
    EXPECT_EQ(hips.rotationChannels, IndexTriple());
    ASSERT_EQ(hips.childCount(), 1);
    const Joint& chest = *hips.children[0];
    EXPECT_EQ(chest.parent, &hips);
    EXPECT_EQ(chest.positionChannels, IndexTriple());
    EXPECT_EQ(chest.rotationChannels, IndexTriple(4, -1, 3));
    ASSERT_EQ(chest.childCount(), 1);
    const Joint& leaf = *chest.children[0];
    EXPECT_EQ(leaf.name, "Chest-EF");
    EXPECT_TRUE(leaf.offset == Vector3(0, 1, 0));
    EXPECT_EQ(leaf.positionChannels, IndexTriple());
    EXPECT_EQ(leaf.rotationChannels, IndexTriple());
    EXPECT_EQ(leaf.childCount(), 0);

    const Motion& m = *r.motion;
    EXPECT_EQ(m.name, "clip");
    EXPECT_EQ(m.duration, 0.5);
    const char* names[] = {"Hips.Xposition", "Hips.Yposition", "Hips.Zposition", "Chest.Zrotation",
                           "Chest.Xrotation"};
    ASSERT_EQ(m.channelCount, 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(m.channels[c]->name, names[c]);
        EXPECT_EQ(m.channels[c]->values, std::vector<double>({c + 1.0, c + 6.0}));
        EXPECT_EQ(*m.channels[c]->times, std::vector<double>({0, 0.5}));
    }
}

TEST(BvhReaderTest, AcceptedLayouts) {
    const std::string oneFrame = kHead + "Frames: 1 Frame Time: 0.1 1 2 3 4 5";
    struct Case {
        const char* what;
        std::string text;
        int frames;
        double duration;
    } cases[] = {
        {"all on one line, no final line feed", Replace(kValid, "\n", " ") + "\t", 2, 0.5},
        {"values spread over lines",
         kHead + "Frames: 2\nFrame\nTime:\n0.5 1\n2\n3 4 5 6 7\n8\n9 10", 2, 0.5},
        {"one frame", oneFrame, 1, 0},
        {"end-of-file written after the data ends it", kValid + "end-of-file trailing words", 2,
         0.5},
        {"NUL bytes between tokens", Replace(kValid, "\n", std::string("\n\0", 2)), 2, 0.5},
        {"white space with CR, VT and FF at the end", kValid + " \r\v\f\n ", 2, 0.5},
        {"root with an End Site only",
         "HIERARCHY ROOT end-of-file { OFFSET 0 0 0 CHANNELS 1 Xrotation End Site { OFFSET 0 0 "
         "1 } } MOTION Frames: 1 Frame Time: 1 5",
         1, 0},
        {"a frame time near the largest number",
         kHead + "Frames: 2 Frame Time: 1e308 0 0 0 0 0 0 0 0 0 0", 2, 1e308},
        {"a frame time near the smallest number",
         kHead + "Frames: 2 Frame Time: 3e-308 0 0 0 0 0 0 0 0 0 0", 2, 3e-308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = ReadText(c.text);
        ASSERT_TRUE(r.ok) << ParseMessage(r);
        EXPECT_EQ(r.motion->channels[0]->sampleCount, c.frames);
        EXPECT_EQ(r.motion->duration, c.duration);
    }
    const ReadResult r = ReadText(cases[6].text);
    EXPECT_EQ(CountJoints(*r.root), 2);
    EXPECT_EQ(r.root->children[0]->name, "end-of-file-EF");
    EXPECT_EQ(r.motion->channels[0]->GetValue(3.7, /*cycle=*/true), 5);
}

std::string Nested(int depth) {
    std::string text = "HIERARCHY\nROOT r\n{\nOFFSET 0 0 0\nCHANNELS 1 Xrotation\n";
    for (int i = 0; i < depth; ++i) text += "JOINT j\n{\nOFFSET 0 0 0\n";
    text += "End Site\n{\nOFFSET 0 0 0\n}\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text + "}\nMOTION\nFrames: 1\nFrame Time: 1\n0\n";
}

// Every refusal with its message and the line it names. Each case is also read
// with CR LF and with lone CR line ends, which must give the same lines.
TEST(BvhReaderTest, MalformedFiles) {
    const std::string joint = "HIERARCHY\nROOT Hips\n{\nOFFSET 0 0 0\n";
    const std::string motion = "MOTION\nFrames: 1\nFrame Time: 1\n";
    struct Case {
        std::string text;
        std::string message;
        bool plainLineEnds = true;  // false: the text holds CR, VT or FF of its own
    } cases[] = {
        {"", "<file>:1: Token \"HIERARCHY\" expected, but \"end-of-file\" found instead"},
        {"\n \n\t\n", "<file>:4: Token \"HIERARCHY\" expected, but \"end-of-file\" found instead"},
        {"\n\n\n\nhierarchy",
         "<file>:5: Token \"HIERARCHY\" expected, but \"hierarchy\" found instead"},
        {"HIERARCHY\nJOINT", "<file>:2: Token \"ROOT\" expected, but \"JOINT\" found instead"},
        {"HIERARCHY\nROOT Hips{\nOFFSET",
         "<file>:3: Token \"{\" expected, but \"OFFSET\" found instead"},
        {"HIERARCHY\nROOT Left Arm\n{",
         "<file>:2: Token \"{\" expected, but \"Arm\" found instead"},
        {"HIERARCHY\nROOT Hips\n{\nCHANNELS",
         "<file>:4: Token \"OFFSET\" expected, but \"CHANNELS\" found instead"},
        {joint + "CHANNELS 1 Xrotation\n}",
         "<file>:6: \"JOINT\" or \"End Site\" expected, but \"}\" found instead"},
        {joint + "CHANNELS 1 Xrotation\nJOINT c\n{\nOFFSET 0 0 0\nCHANNELS 1 Xrotation\n}",
         "<file>:10: \"JOINT\" or \"End Site\" expected, but \"}\" found instead"},
        {joint + "end site\n",
         "<file>:5: \"JOINT\" or \"End Site\" expected, but \"end\" found instead"},
        {joint + "End Site\n{\nOFFSET 0 0 0\nCHANNELS 1 Xrotation",
         "<file>:8: Token \"}\" expected, but \"CHANNELS\" found instead"},
        {joint + "End\nsite", "<file>:6: Token \"Site\" expected, but \"site\" found instead"},
        {joint + "CHANNELS 1 Xrotation\n",
         "<file>:6: \"JOINT\" or \"End Site\" expected, but \"end-of-file\" found instead"},
        {joint + "End Site\n{\nOFFSET 0 0 0\n}\n",
         "<file>:9: Token \"}\" expected, but \"end-of-file\" found instead"},
        {joint + "CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation\nJOINT",
         "<file>:6: Incorrect number of listed channels"},
        {joint + "CHANNELS 2 Xposition Yposition Zposition\n",
         "<file>:5: \"JOINT\" or \"End Site\" expected, but \"Zposition\" found instead"},
        {joint + "CHANNELS -1 Xposition", "<file>:5: Incorrect number of listed channels"},
        {joint + "CHANNELS 1 xrotation", "<file>:5: Incorrect number of listed channels"},
        {joint + "CHANNELS\nabc", "<file>:6: \"abc\" cannot be converted to int"},
        {"HIERARCHY\nROOT Hips\n{\nOFFSET 0 1",
         "<file>:4: \"end-of-file\" cannot be converted to double"},
        {"HIERARCHY\nROOT Hips\n{\nOFFSET 0\n1.5x",
         "<file>:5: \"1.5x\" cannot be converted to double"},
        {Nested(1) + "HIERARCHY",
         "<file>:19: end of file expected, but \"HIERARCHY\" found instead"},
        {Replace(Nested(1), "MOTION", "ROOT"),
         "<file>:15: Token \"MOTION\" expected, but \"ROOT\" found instead"},
        {joint + "End Site\n{\nOFFSET 0 0 0\n}\n}\n" + motion + "0\n",
         "<file>:13: Number of frames and frame time must be > 0"},
        {joint + "CHANNELS 0\nEnd Site\n{\nOFFSET 0 0 0\n}\n}\n" + motion + "0\n",
         "<file>:14: Number of frames and frame time must be > 0"},
        {Replace(Nested(0), "Frames: 1", "Frames: 0"),
         "<file>:14: Number of frames and frame time must be > 0"},
        {Replace(Nested(0), "Frames: 1", "Frames: -4"),
         "<file>:14: Number of frames and frame time must be > 0"},
        {Replace(Nested(0), "Time: 1", "Time: 0"),
         "<file>:14: Number of frames and frame time must be > 0"},
        {Replace(Nested(0), "Time: 1", "Time: -0.04"),
         "<file>:14: Number of frames and frame time must be > 0"},
        // A clip longer than any number of seconds, named at its frame time;
        // before the frame values are missed.
        {Replace(Replace(Nested(0), "Frames: 1", "Frames: 3"), "Time: 1", "Time: 1e308") + "0\n0\n",
         "<file>:13: Frame time too large: 3 frames of 1e+308 s make the clip too long to measure"},
        {Replace(Replace(Nested(0), "Frames: 1", "Frames: 2147483647"), "Time: 1",
                 "Time:\n\n1e300"),
         "<file>:15: Frame time too large: 2147483647 frames of 1e+300 s make the clip too long to "
         "measure"},
        {Replace(Nested(0), "Frame Time:", "FrameTime:"),
         "<file>:13: Token \"Frame\" expected, but \"FrameTime:\" found instead"},
        {Replace(Nested(0), "Frames:", "Frames"),
         "<file>:12: Token \"Frames:\" expected, but \"Frames\" found instead"},
        {Replace(Nested(0), "Frames: 1", "Frames: 3") + "1.0 ",
         "<file>:15: \"end-of-file\" cannot be converted to double"},
        {Nested(0) + "7", "<file>:15: end of file expected, but \"7\" found instead"},
        {Replace(Nested(0), "\n0\n", "\nx1.5\n"),
         "<file>:14: \"x1.5\" cannot be converted to double"},
        // Counts far beyond what the file holds fail like any short file: at the
        // first bad value, or at the end.
        {Replace(Nested(0), "Frames: 1", "Frames: 2000000000"),
         "<file>:15: \"end-of-file\" cannot be converted to double"},
        {Replace(Nested(0), "Frames: 1", "Frames: 2000000000") + "1 x\n2",
         "<file>:15: \"x\" cannot be converted to double"},
        {Replace(Nested(0), "Frames: 1", "Frames: 3"),
         "<file>:15: \"end-of-file\" cannot be converted to double"},
        {Nested(BvhReader::kMaxDepth + 5), "<file>:3006: Joints nested more than 1000 levels deep"},
        // Lone CR, VT and FF separate tokens; the line breaks behind them count.
        {"\r\r\n\v\n\f\nROOT", "<file>:5: Token \"HIERARCHY\" expected, but \"ROOT\" found instead",
         false},
        // A NUL is skipped before a token, but part of a token after a VT or a
        // lone CR, or once the token has begun. The message shows it as \0 and
        // goes on to its end.
        {std::string("\0\0\n\v\0X", 6),
         "<file>:2: Token \"HIERARCHY\" expected, but \"\\0X\" found instead", false},
        {std::string("\r\0X\0Y", 5),
         "<file>:2: Token \"HIERARCHY\" expected, but \"\\0X\\0Y\" found instead", false},
        {std::string("\0\0\nX\0Y", 6),
         "<file>:2: Token \"HIERARCHY\" expected, but \"X\\0Y\" found instead", false},
        {Replace(Nested(0), "\n0\n", std::string("\n1\0x\n", 5)),
         "<file>:14: \"1\\0x\" cannot be converted to double"},
        {"\xEF\xBBHIERARCHY",
         "<file>:1: Token \"HIERARCHY\" expected, but \"\\xEF\\xBBHIERARCHY\" found instead"},
        // A message quotes the first 60 bytes of a longer token and marks the
        // cut, so that a wrong file of one huge token gives a readable box.
        {std::string(2000000, 'x'), "<file>:1: Token \"HIERARCHY\" expected, but \"" +
                                        std::string(60, 'x') + "...\" found instead"},
        {std::string(60, 'x'), "<file>:1: Token \"HIERARCHY\" expected, but \"" +
                                   std::string(60, 'x') + "\" found instead"},
        {"HIERARCHY\nROOT Hips\n{\nOFFSET 0 " + std::string(61, '1') + "x",
         "<file>:4: \"" + std::string(60, '1') + "...\" cannot be converted to double"},
        {joint + "CHANNELS " + std::string(100, '9'),
         "<file>:5: \"" + std::string(60, '9') + "...\" cannot be converted to int"},
        {joint + std::string(100, '}'), "<file>:5: \"JOINT\" or \"End Site\" expected, but \"" +
                                            std::string(60, '}') + "...\" found instead"},
        {Nested(0) + std::string(100, '7'),
         "<file>:15: end of file expected, but \"" + std::string(60, '7') + "...\" found instead"},
        // The cut never splits a UTF-8 character: 61 bytes would end inside
        // the 30th "\xC3\xA9".
        {"a" + Replace(std::string(40, '.'), ".", "\xC3\xA9"),
         "<file>:1: Token \"HIERARCHY\" expected, but \"a" +
             Replace(std::string(29, '.'), ".", "\xC3\xA9") + "...\" found instead"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> variants = {c.text};
        if (c.plainLineEnds) {
            variants.push_back(Replace(c.text, "\n", "\r\n"));
            variants.push_back(Replace(c.text, "\n", "\r"));
        }
        for (const std::string& text : variants) {
            SCOPED_TRACE(text.substr(0, 80));
            const ReadResult r = ReadText(text);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.root, nullptr);
            EXPECT_EQ(r.motion, nullptr);
            EXPECT_EQ(ParseMessage(r), c.message);
        }
    }
}

// A token's bytes that are no printable text show as escapes, so that an error
// box shows every message as written; valid UTF-8 stays as it is. The file's
// name shows the same way.
TEST(BvhReaderTest, MessagesShowBytesThatAreNoTextAsEscapes) {
    // Names in other scripts, a no-break space and a character beyond the Basic
    // Multilingual Plane.
    const std::string otherScripts =
        "Gr\xC3\xB6\xC3\x9F"
        "e\xC2\xA0\xE9\xAA\xA8\xF0\x9F\xA6\xB4\xCE\x99\xCF\x83";
    struct Case {
        std::string token;
        std::string shown;
    } cases[] = {
        {"\x1B[31mX", "\\x1B[31mX"},
        {std::string("x\0\x01\x7F", 4), "x\\0\\x01\\x7F"},
        // C1 controls are valid UTF-8, yet control characters.
        {"\xC2\x85\xC2\x9F", "\\xC2\\x85\\xC2\\x9F"},
        // Bytes no character begins with, and a lone continuation byte.
        {"\xFF\xFE\xC1\x80x", "\\xFF\\xFE\\xC1\\x80x"},
        // Overlong forms, a UTF-16 surrogate, a code point past U+10FFFF.
        {"\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        // Characters cut short inside the token and at its end.
        {"a\xC3"
         "b\xE2\x82",
         "a\\xC3b\\xE2\\x82"},
        // Marks that would reorder the text around them or break its line:
        // U+061C, U+200E, U+200F, U+2028-U+202E, U+2066-U+2069; their
        // neighbours stay.
        {"a\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xD8\x9C",
         "a\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xE2\\x80\\xA8\\xE2\\x80\\xA9\\xE2\\x80\\xAA\\xE2\\x80\\x"
         "AE\\xD8\\x9C"},
        {"\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8D\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"
         "\xD8\x9B\xD8\x9D",
         "\\xE2\\x81\\xA6x\\xE2\\x81\\xA9\xE2\x80\x8D\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81"
         "\xAA\xD8\x9B\xD8\x9D"},
        {otherScripts, otherScripts},
        // The first 60 bytes of a longer token, whatever they show as.
        {std::string(100, '\xFF'), Replace(std::string(60, '.'), ".", "\\xFF") + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(ParseMessage(ReadText(c.token + "\n")),
                  "<file>:1: Token \"HIERARCHY\" expected, but \"" + c.shown + "\" found instead");
    }

    TempDir dir;
    const std::string name =
        "a\x1B"
        "b\xE9.bvh";
    const std::string shown = dir.path + "/a\\x1Bb\\xE9.bvh";
    EXPECT_EQ(ReadFile(dir.path + "/" + name).errors,
              std::vector<std::string>{"Unable to open file " + shown});
    EXPECT_EQ(
        ReadFile(dir.Write(name, "\n\nROOT")).errors,
        std::vector<std::string>{"Parse error at " + shown +
                                 ":3: Token \"HIERARCHY\" expected, but \"ROOT\" found instead"});
}

// Whatever bytes a file holds, and wherever they stand, every message is text
// an error box shows as written.
TEST(BvhReaderTest, EveryMessageAboutRandomBytesIsReadableText) {
    std::mt19937 random(20);
    for (int i = 0; i < 2000; ++i) {
        // Random bytes alone, or after the start of a valid file, so that they
        // meet the later rules of the grammar too.
        std::string text = i % 2 ? kValid.substr(0, random() % kValid.size()) : "";
        const std::size_t length = 1 + random() % 200;
        for (std::size_t k = 0; k < length; ++k) text += static_cast<char>(random() % 256);
        const ReadResult r = ReadText(text, "clip\x9B\xFF.bvh");
        for (const std::string& message : r.errors)
            EXPECT_TRUE(IsReadableUtf8(message)) << testing::PrintToString(message);
    }
}

TEST(BvhReaderTest, NestingUpToTheLimitIsAccepted) {
    const ReadResult r = ReadText(Nested(BvhReader::kMaxDepth));
    ASSERT_TRUE(r.ok) << ParseMessage(r);
    EXPECT_EQ(CountJoints(*r.root), BvhReader::kMaxDepth + 2);
}

// A long joint name copied into many channels or End Sites would ask for far
// more memory than the file holds; such files are refused early.
TEST(BvhReaderTest, NameCopiesAreBounded) {
    const std::string name(1000000, 'n');
    std::string channels = "HIERARCHY\nROOT " + name + "\n{\nOFFSET 0 0 0\nCHANNELS 200";
    for (int i = 0; i < 200; ++i) channels += " Xrotation";
    std::string sites = "HIERARCHY\nROOT " + name + "\n{\nOFFSET 0 0 0\nCHANNELS 1 Xrotation\n";
    for (int i = 0; i < 2000; ++i) sites += "End Site { OFFSET 0 0 0 }\n";
    EXPECT_EQ(ParseMessage(ReadText(channels)),
              "<file>:5: Joint and channel names too long for the size of the file");
    // The copies may take eight times the file's 1.05 MB and 48 MB more: 58
    // copies, the root's own and its channel's among them.
    EXPECT_EQ(ParseMessage(ReadText(sites)),
              "<file>:62: Joint and channel names too long for the size of the file");
    // A refusal names what took the most, not the request that came last: 50
    // copies of the name leave room for thousands of joints of short names,
    // whose channels then run the budget out.
    std::string copiesThenJoints = "HIERARCHY\nROOT " + name + "\n{\nOFFSET 0 0 0\nCHANNELS 50";
    for (int i = 0; i < 50; ++i) copiesThenJoints += " Xrotation";
    for (int i = 0; i < 20000; ++i)
        copiesThenJoints +=
            "\nJOINT j { OFFSET 0 0 0 CHANNELS 6 Xposition Yposition Zposition Zrotation "
            "Xrotation Yrotation End Site { OFFSET 0 0 0 } }";
    EXPECT_EQ(ParseMessage(ReadText(copiesThenJoints)),
              "<file>:18549: Joint and channel names too long for the size of the file");
    // Many copies of ordinary names are fine.
    const ReadResult r =
        ReadText(Replace(sites, name, "Hips") + "}\nMOTION Frames: 1 Frame Time: 1 0");
    ASSERT_TRUE(r.ok) << ParseMessage(r);
    EXPECT_EQ(r.root->childCount(), 2000);
}

// What a read keeps stays within eight times the file's size and 48 MB: a
// channel costs far more than its keyword's bytes, so hundreds of thousands of
// channels crammed into a few megabytes are refused, while the densest
// well-formed files read.
TEST(BvhReaderTest, ChannelsAndValuesAreBoundedByTheFileSize) {
    auto layout = [](int channels, int frames, const std::string& value) {
        std::string text =
            "HIERARCHY\nROOT r\n{\nOFFSET 0 0 0\nCHANNELS " + std::to_string(channels) + "\n";
        for (int i = 0; i < channels; ++i) text += "Xrotation ";
        text += "\nEnd Site { OFFSET 0 0 0 }\n}\nMOTION\nFrames: " + std::to_string(frames) +
                "\nFrame Time: 1\n";
        for (long i = 0; i < static_cast<long>(channels) * frames; ++i) text += value;
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // empty: the file reads
    } cases[] = {
        // Keeps 116 MB where its 7.2 MB may keep 108 MB.
        {"600000 channels, one frame", layout(600000, 1, "0 "),
         "<file>:6: Too many channels for the size of the file"},
        // Keeps 81 MB where its 5.4 MB may keep 93.5 MB.
        {"450000 channels, one frame", layout(450000, 1, "0 "), ""},
        {"10000 channels, 30 frames", layout(10000, 30, "0 "), ""},
        // Each value one digit and a line feed: 16 bytes kept per 2 of the file.
        {"one channel, a million frames", layout(1, 1000000, "0\n"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = ReadText(c.text);
        EXPECT_EQ(r.ok, *c.message == 0);
        if (!r.ok) {
            EXPECT_EQ(ParseMessage(r), c.message);
        }
    }
}

// Bind poses and pose libraries hold thousands of joints with a single frame;
// they need several times their size, more than 1 MB, and must open. The
// rest pose of 120,000 joints keeps 186 MB where its 20 MB may keep 210 MB.
TEST(BvhReaderTest, RigsOfManyJointsWithOneFrameOpen) {
    struct Case {
        int joints;
        bool zero;
    } cases[] = {{2000, false}, {20000, false}, {120000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joints);
        const ReadResult r = ReadText(ManyJointRig(c.joints, c.zero));
        ASSERT_TRUE(r.ok) << ParseMessage(r);
        EXPECT_EQ(r.motion->channelCount, 6 * c.joints);
        EXPECT_EQ(r.motion->channels.back()->name,
                  "joint" + std::to_string(c.joints - 1) + ".Yrotation");
        const double last = c.zero ? 0.0 : std::stod(many_joint_rig::Value(6L * c.joints - 1));
        EXPECT_EQ(r.motion->channels.back()->values, std::vector<double>{last});
    }
}

// Nothing but a regular file is read: a pipe without a writer would block the
// open, and a device such as /dev/zero never ends.
TEST(BvhReaderTest, UnopenableFiles) {
    TempDir dir;
    const std::string pipe = dir.path + "/pipe.bvh";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string socketPath = dir.path + "/socket.bvh";
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const std::string& path :
         {dir.path + "/missing.bvh", dir.path, pipe, socketPath, std::string("/dev/zero")}) {
        const ReadResult r = ReadFile(path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.root, nullptr);
        EXPECT_EQ(r.motion, nullptr);
        EXPECT_EQ(r.errors, std::vector<std::string>{"Unable to open file " + path});
    }
    close(listening);
}

// A read that fails (EIO from a failing disk; /proc/self/mem gives one at its
// first byte) is no parse error at "end-of-file": the file could not be read.
TEST(BvhReaderTest, AReadErrorSaysTheFileCouldNotBeRead) {
    const ReadResult r = ReadFile("/proc/self/mem");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.root, nullptr);
    EXPECT_EQ(r.motion, nullptr);
    EXPECT_EQ(r.errors, std::vector<std::string>{"Unable to read file /proc/self/mem"});
}

// Files of more than 2^31 or 2^32 lines are named at their true line: the count
// starts just below those limits here instead of reading billions of lines.
TEST(BvhReaderTest, LineNumbersPastThirtyTwoBitLimits) {
    struct Case {
        BvhReader::LineNumber firstLine;
        const char* line;
    } cases[] = {
        {2147483647, "2147483649"},  // the largest 32-bit signed number, plus 2
        {4294967295, "4294967297"},  // the largest 32-bit unsigned number, plus 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseMessage(ReadText("\n\nhierarchy", "clip.bvh", c.firstLine)),
                  std::string("<file>:") + c.line +
                      ": Token \"HIERARCHY\" expected, but \"hierarchy\" found instead");
    }
}

// Files under /proc are regular but report a size of 0, so the reader cannot
// size its buffer from the file and grows it as it reads. A child process whose
// environment holds a clip makes such a file: /proc/<pid>/environ gives the
// environment's strings, each closed by a NUL, which the reader skips between
// tokens.
TEST(BvhReaderTest, FileThatReportsSizeZeroIsReadToItsEnd) {
    const int frames = 20000;  // about 390 KB: several times the first buffer
    std::vector<std::string> strings = {kHead + "Frames: " + std::to_string(frames) +
                                        "\nFrame Time: 0.01\n"};
    for (int frame = 0; frame < frames; ++frame) {
        // One string holds at most 128 KB: start another now and then.
        if (frame % 5000 == 0) strings.emplace_back();
        strings.back() += std::to_string(frame) + " 0.25 -3 4.5 6\n";
    }
    std::vector<char*> environment;
    for (std::string& text : strings) environment.push_back(text.data());
    environment.push_back(nullptr);
    char sleepName[] = "sleep";
    char seconds[] = "60";
    char* arguments[] = {sleepName, seconds, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, arguments, environment.data()), 0);

    // The spawn returns while the new program is being set up: wait until its
    // environment shows (the kernel publishes it whole).
    const std::string path = "/proc/" + std::to_string(child) + "/environ";
    for (int wait = 0; wait < 1000 && ReadFileText(path).empty(); ++wait) usleep(1000);
    struct stat st {};
    const bool sizeZero = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
    const ReadResult r = ReadFile(path);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    if (!sizeZero) GTEST_SKIP() << path << " is no regular file of size 0 here";
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    ASSERT_EQ(r.motion->channels.size(), 5u);
    const std::vector<double>& first = r.motion->channels[0]->values;
    ASSERT_EQ(first.size(), static_cast<size_t>(frames));
    EXPECT_EQ(first[4999], 4999);
    EXPECT_EQ(first[5000], 5000);
    EXPECT_EQ(first.back(), frames - 1);
    EXPECT_EQ(r.motion->channels[4]->values.back(), 6);
}

// A large file that does not begin as a motion file is refused from its first
// 64 KB without reading the rest: a gigabyte of zero bytes (a sparse file,
// which takes no disk), or of a wrong first word.
TEST(BvhReaderTest, LargeFilesAreRefusedFromAFirstBlockThatBeginsNoMotionFile) {
    const std::string blank(65536 - 4, ' ');
    struct Case {
        std::string head;  // the rest of the gigabyte is zero bytes
        std::string message;
    } cases[] = {
        {"",
         "<file>:1: Token \"HIERARCHY\" expected, but the first 65536 bytes hold nothing but "
         "white space and NUL bytes"},
        {"\n\n  hierarchy\n",
         "<file>:3: Token \"HIERARCHY\" expected, but \"hierarchy\" found "
         "instead"},
        // A token that reaches the end of the block may go on past it.
        {blank + "HIEX", "<file>:1: Token \"HIERARCHY\" expected, but \"HIEX...\" found instead"},
        // A character the block's end splits is left out, not shown as escapes.
        {blank + "HI\xC3\xA9",
         "<file>:1: Token \"HIERARCHY\" expected, but \"HI\xC3\xA9...\" found instead"},
        {blank + "HI\xE2\x82",
         "<file>:1: Token \"HIERARCHY\" expected, but \"HI...\" found instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        const std::string path = dir.Write("clip.bvh", c.head);
        ASSERT_EQ(truncate(path.c_str(), off_t{1} << 30), 0);
        const ReadResult r = ReadFile(path);
        EXPECT_EQ(r.root, nullptr);
        EXPECT_EQ(r.motion, nullptr);
        EXPECT_EQ(ParseMessage(r), c.message);
    }
    // The start of "HIERARCHY" at the end of the block reads on.
    const ReadResult r = ReadText(blank + kValid);
    ASSERT_TRUE(r.ok) << ParseMessage(r);
    EXPECT_EQ(r.root->name, "Hips");
}

TEST(BvhReaderTest, ByteOrderMarkIsSkipped) {
    const ReadResult r = ReadText("\xEF\xBB\xBF" + kValid);
    ASSERT_TRUE(r.ok) << ParseMessage(r);
    EXPECT_EQ(r.root->name, "Hips");
    // Only at the very start: elsewhere it is part of a token.
    EXPECT_EQ(ParseMessage(ReadText("\n\xEF\xBB\xBFHIERARCHY")),
              "<file>:2: Token \"HIERARCHY\" expected, but \"\xEF\xBB\xBFHIERARCHY\" found "
              "instead");
}

TEST(BvhReaderTest, MotionNameComesFromTheFileName) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir.path + "/set.2").c_str(), 0700), 0);
    struct Case {
        const char* file;
        const char* name;
    } cases[] = {
        {"walk.bvh", "walk"}, {"walk.take1.bvh", "walk.take1"}, {"set.2/run", "run"},
        {"set.2/.bvh", ""},   {"a\\walk.bvh", "walk"},          {"noext", "noext"},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadFile(dir.Write(c.file, kValid));
        ASSERT_TRUE(r.ok) << c.file;
        EXPECT_EQ(r.motion->name, c.name) << c.file;
    }
}

// Rotation axes keep the order in which the CHANNELS list names them.
TEST(BvhReaderTest, RotationOrderFollowsChannelList) {
    struct Case {
        const char* channels;
        RotationOrder order;
        IndexTriple rotation;
    } cases[] = {
        {"3 Zrotation Yrotation Xrotation", {AxisZ, AxisY, AxisX}, {2, 1, 0}},
        {"3 Yrotation Xrotation Zrotation", {AxisY, AxisX, AxisZ}, {1, 0, 2}},
        {"1 Xrotation", {AxisX, AxisZ, AxisY}, {0, -1, -1}},
        {"2 Yrotation Xrotation", {AxisY, AxisX, AxisZ}, {1, 0, -1}},
        {"4 Xposition Yrotation Zposition Zrotation", {AxisY, AxisZ, AxisX}, {-1, 1, 3}},
        {"3 Xposition Yposition Zposition", {AxisZ, AxisX, AxisY}, {-1, -1, -1}},
        // A repeated keyword keeps its first place; its column is the later one.
        {"3 Xrotation Yrotation Xrotation", {AxisX, AxisY, AxisZ}, {2, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        const int n = std::atoi(c.channels);
        std::string values;
        for (int i = 0; i < n; ++i) values += " 1";
        const ReadResult r =
            ReadText(std::string("HIERARCHY ROOT r { OFFSET 0 0 0 CHANNELS ") + c.channels +
                     " JOINT j { OFFSET 0 0 0 End Site { OFFSET 0 0 0 } } } MOTION Frames: 1 Frame "
                     "Time: 1" +
                     values);
        ASSERT_TRUE(r.ok) << ParseMessage(r);
        EXPECT_EQ(r.root->rotationOrder, c.order);
        EXPECT_EQ(r.root->rotationChannels, c.rotation);
        EXPECT_EQ(r.motion->channelCount, n);
        // Joints without channels and End Sites keep the usual order.
        EXPECT_EQ(r.root->children[0]->rotationOrder, kDefaultRotationOrder);
        EXPECT_EQ(r.root->children[0]->children[0]->rotationOrder, kDefaultRotationOrder);
    }
}

// The 180-degree turn rule belongs to rotation channels: a position that jumps
// from 100 to -100 passes through 0.
TEST(BvhReaderTest, ChannelKindsFollowKeywords) {
    const ReadResult r = ReadText(
        "HIERARCHY ROOT r { OFFSET 0 0 0 CHANNELS 2 Xposition Xrotation End Site { "
        "OFFSET 0 0 0 } } MOTION Frames: 2 Frame Time: 1 100 170 -100 -170");
    ASSERT_TRUE(r.ok) << ParseMessage(r);
    EXPECT_EQ(r.motion->channels[0]->kind, ChannelKind::Position);
    EXPECT_EQ(r.motion->channels[1]->kind, ChannelKind::Rotation);
    EXPECT_DOUBLE_EQ(r.motion->channels[0]->GetValue(0.5, /*cycle=*/true), 0);
    EXPECT_DOUBLE_EQ(r.motion->channels[1]->GetValue(0.5, /*cycle=*/true), 180);
}

std::string WithOffset(const std::string& x) {
    return "HIERARCHY ROOT r { OFFSET " + x +
           " 0 0 CHANNELS 1 Xrotation End Site { OFFSET 0 0 0 } } MOTION Frames: 1 Frame Time: "
           "1 0";
}

TEST(BvhReaderTest, RealNumbers) {
    struct Accepted {
        const char* token;
        double value;
    } accepted[] = {{"1e3", 1000},  {"-0.5", -0.5},    {"+2", 2},         {"1.", 1},
                    {".5", 0.5},    {"-0", 0},         {"2.5E-2", 0.025}, {"+.25", 0.25},
                    {"007.5", 7.5}, {"1e-300", 1e-300}};
    for (const Accepted& a : accepted) {
        const ReadResult r = ReadText(WithOffset(a.token));
        ASSERT_TRUE(r.ok) << a.token << ": " << ParseMessage(r);
        EXPECT_EQ(r.root->offset.x, a.value) << a.token;
    }
    for (const char* token :
         {"1.5x", "x1.5", ".",    "1e999", "-1e999", "1e-400", "1e-310", "+-2", "++2", "-+2",
          "+",    "-",    "0x1F", "inf",   "-inf",   "nan",    "NAN(1)", "1,5", "1e",  "2e+"}) {
        EXPECT_EQ(ParseMessage(ReadText(WithOffset(token))),
                  "<file>:1: \"" + std::string(token) + "\" cannot be converted to double");
    }
}

std::string WithFrameCount(const std::string& count, int values) {
    std::string text =
        "HIERARCHY ROOT r { OFFSET 0 0 0 CHANNELS 1 Xrotation End Site { OFFSET 0 0 0 } } "
        "MOTION Frames: " +
        count + " Frame Time: 1";
    for (int i = 0; i < values; ++i) text += " 1";
    return text;
}

TEST(BvhReaderTest, Integers) {
    struct Accepted {
        const char* token;
        int frames;
    } accepted[] = {
        {"12abc", 12}, {"3.9", 3}, {"+7", 7}, {"010", 10}, {"0000000000000000000005", 5}};
    for (const Accepted& a : accepted) {
        const ReadResult r = ReadText(WithFrameCount(a.token, a.frames));
        ASSERT_TRUE(r.ok) << a.token << ": " << ParseMessage(r);
        EXPECT_EQ(r.motion->channels[0]->sampleCount, a.frames);
    }
    // Read as numbers (0, the int limits), then refused by the motion's own rules.
    EXPECT_EQ(ParseMessage(ReadText(WithFrameCount("0x1F", 1))),
              "<file>:1: Number of frames and frame time must be > 0");
    EXPECT_EQ(ParseMessage(ReadText(WithFrameCount("-2147483648", 1))),
              "<file>:1: Number of frames and frame time must be > 0");
    EXPECT_EQ(ParseMessage(ReadText(WithFrameCount("2147483647", 1))),
              "<file>:1: \"end-of-file\" cannot be converted to double");
    for (const char* token :
         {"abc", "-", "+", "+-1", "2147483648", "-2147483649", "99999999999999999999999", "x12"}) {
        EXPECT_EQ(ParseMessage(ReadText(WithFrameCount(token, 1))),
                  "<file>:1: \"" + std::string(token) + "\" cannot be converted to int");
    }
}

// Numbers do not follow the C library's locale, which a toolkit may switch to a
// decimal comma.
TEST(BvhReaderTest, NumbersIgnoreTheLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if ((found = std::setlocale(LC_ALL, name))) break;
    if (!found) GTEST_SKIP() << "no locale with a decimal comma installed";
    const ReadResult r = ReadText(WithOffset("1.5"));
    const ReadResult comma = ReadText(WithOffset("1,5"));
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(r.ok) << ParseMessage(r);
    EXPECT_EQ(r.root->offset.x, 1.5);
    EXPECT_FALSE(comma.ok);
}

}  // namespace
