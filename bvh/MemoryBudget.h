#pragma once

#include <cstddef>
#include <cstdint>

// What a read may keep in memory beside the file's own bytes, in proportion to
// the file's size. Without it a crafted file of a few megabytes could ask for
// gigabytes: a long name copied into every End Site and channel, or a million
// channels that cost far more than their keywords' bytes.
class MemoryBudget {
public:
    // A frame value of one digit and its separator (2 bytes) keeps 8 bytes of
    // sample and, in a file of one channel, 8 bytes of its frame's time: the
    // most that plain frame values need. Files that would keep more per byte,
    // such as a name copied into many End Sites or thousands of channels with
    // a frame or two, are refused.
    static constexpr std::uint64_t kBytesPerFileByte = 8;
    // 1 MB that any file may keep whatever its size. What every read keeps
    // once, and the channels of a file with a frame or two (some 250 bytes each
    // for a keyword of 10), cost more than eight times a small file; this
    // covers a few thousand such channels, more than a real skeleton has, and
    // is little beside any machine's memory.
    static constexpr std::uint64_t kBytesForAnyFile = 1 << 20;

    explicit MemoryBudget(std::uint64_t fileSize = 0);

    // Counts `bytes` more as kept; false once the total exceeds the budget.
    bool Take(std::uint64_t bytes);

private:
    std::uint64_t left;
};

// Estimates of what the parts of a read keep, allocator overhead included; the
// allowance for any file covers the few parts kept once.

// The characters of a joint's or a channel's name of `length` bytes.
std::uint64_t NameBytes(std::size_t length);
// A joint linked into its parent: the object and its slot among the parent's
// children, without its name.
std::uint64_t JointBytes();
// One channel column without its name: the channel object and its entry of
// `columnEntryBytes` in the list the reader fills on the way.
std::uint64_t ChannelBytes(std::size_t columnEntryBytes);
// The samples of `channels` columns of `frames` values each, and the one list
// of sample times they share. The reader asks only for as many values as the
// rest of the file can hold, so the product stays far from overflowing.
std::uint64_t SampleBytes(std::uint64_t frames, std::uint64_t channels);
