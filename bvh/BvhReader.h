#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bvh/MemoryBudget.h"
#include "model/DegreeOfFreedom.h"
#include "model/Joint.h"
#include "model/Vector3.h"

class Motion;

// Reads one Biovision Hierarchy (.bvh) file into a joint tree and a Motion.
class BvhReader {
public:
    // Line numbers: a counter no file can overflow.
    using LineNumber = std::uint64_t;

    // Lines are counted from `firstLine`, 1 for a whole file; tests start near
    // the limits of narrower counters without writing billions of lines.
    explicit BvhReader(const std::string& path, LineNumber firstLine = 1);
    ~BvhReader();
    BvhReader(const BvhReader&) = delete;
    BvhReader& operator=(const BvhReader&) = delete;

    // On success hands the root joint and the motion to the caller (who owns them
    // from then on) and returns true. On failure shows one error message through
    // ShowError, deletes whatever was built, sets both to null and returns false:
    // the file cannot be opened, cannot be read, or does not follow the format.
    bool Read(Joint*& root, Motion*& motion);

    // Joints may nest this many levels below the root; deeper files are refused
    // rather than risking the call stack.
    static constexpr int kMaxDepth = 1000;

private:
    // Tokenizer: `token` is always the next unconsumed token, "end-of-file" once
    // the input is exhausted.
    void NextToken();
    bool TokenIs(std::string_view text) const { return token == text; }
    void Expect(std::string_view text);
    void ReadWord(std::string_view& word);
    void ReadDouble(double& value);
    void ReadInt(int& value);

    // Starts the tokenizer at the first of `size` bytes, past a UTF-8
    // byte-order mark, on the first line.
    void Start(const char* bytes, std::size_t size);
    // The first block of a longer file must begin as a motion file: its first
    // token is "HIERARCHY", or the start of it where the block ends. Throws
    // otherwise, naming the token as the grammar would.
    void CheckFirstBlock();

    // Grammar, one operation per rule.
    void ParseFile();
    void ParseHierarchy();
    void ParseRoot();
    void ParseJoint(Joint* parent, int depth);
    void ParseJointBody(Joint* parent, int depth);
    void ParseEndSite(Joint* parent);
    void ParseOffset();
    void ParseChannels();
    void ParseMotion();
    void ParseFrames();
    // Count what the read keeps against `budget`; throw when a file of this size
    // asks for more, naming what took the most.
    void Charge(MemoryUse use, std::uint64_t bytes);
    void ChargeName(std::size_t length);
    // Makes room for one more element in `list` (full lists double), counting
    // the larger block it moves to as kept for `use`.
    template <typename T>
    void MakeRoom(std::vector<T>& list, MemoryUse use);

    std::string fileName;
    LineNumber firstLine;
    const char* cursor = nullptr;  // first byte after the current token
    const char* end = nullptr;
    MemoryBudget budget;
    std::string_view token;
    const char* tokenStart = nullptr;  // where `token` begins in the file's bytes
    LineNumber lineNumber = 1;
    // One per channel, in column order: the joint's name (its bytes in the
    // file) and which of the six keywords named the channel. The channel's own
    // name is made from them only once its values are due, so that a rig of
    // many channels keeps no list of names beside the channels.
    struct Column {
        std::string_view jointName;
        unsigned char keyword;
    };
    std::vector<Column> columns;
    int channelCount = 0;
    // The name of the joint being read: its bytes in the file, which stay loaded
    // while the file is parsed.
    std::string_view jointName;
    Vector3 offset;
    IndexTriple positionChannels;
    IndexTriple rotationChannels;
    RotationOrder rotationOrder = kDefaultRotationOrder;
    int frameCount = 0;
    double frameTime = 0.0;
    LineNumber frameTimeLine = 1;  // where the frame time stands, for the message on it
    Joint* root = nullptr;
    Motion* motion = nullptr;
};
