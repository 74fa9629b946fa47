#pragma once

#include <cstddef>
#include <cstdint>

// What a read keeps in memory, by what it keeps it for.
enum class MemoryUse { Joints, Channels, Names, FrameValues };
constexpr int kMemoryUseCount = 4;

// What a read may keep in memory beside the file's own bytes, in proportion to
// the file's size. Without it a crafted file of a few megabytes could ask for
// gigabytes: a long name copied into every End Site and channel, or a million
// channels that cost far more than their keywords' bytes.
class MemoryBudget {
public:
    // A frame value of one digit and its separator (2 bytes) keeps 8 bytes of
    // sample and, in a file of one channel, 8 bytes of its frame's time: the
    // most that plain frame values need. A rig of many joints with six
    // channels each and one frame, written with tabs and six decimals, keeps
    // some seven times its size at the read's peak, mostly channel objects
    // (6.8 for 20,000 joints, counted as below). Files that
    // would keep more per byte, such as a name copied into many End Sites or
    // channels crammed a dozen bytes apiece, are refused.
    static constexpr std::uint64_t kBytesPerFileByte = 8;
    // What any file may keep whatever its size: rigs of fewer bytes per
    // channel than the rate allows, and the few parts every read keeps once.
    // With the file's own bytes and the program's, a read stays within ten
    // times its file and 64 MB.
    static constexpr std::uint64_t kBytesForAnyFile = std::uint64_t{48} << 20;

    explicit MemoryBudget(std::uint64_t fileSize = 0);

    // Counts `bytes` more as kept for `use`; false once the total exceeds the
    // budget.
    bool Take(MemoryUse use, std::uint64_t bytes);
    // What has taken the most so far, a refused request included: the cause to
    // name when the budget runs out, whichever request came last.
    MemoryUse LargestUse() const;

private:
    std::uint64_t left;
    std::uint64_t taken[kMemoryUseCount] = {};
};

// What the parts of a read keep at its peak, counted as the C library's
// allocator hands out their blocks. The peak comes when the channels are made:
// every joint, every channel with its name and first value, and the reader's
// list of columns are held at once. The write positions the values are read
// into come after that list is released, in less room than it took. The few
// parts every read keeps once fall within the allowance for any file.

// The characters of a joint's or a channel's name of `length` bytes, made at
// their exact length.
std::uint64_t NameBytes(std::size_t length);
// A joint without its name and without its slot among its parent's children,
// which come with the list's growth.
std::uint64_t JointBytes();
// The number of slots a full list grows to: twice as many, one at first.
std::size_t GrownCapacity(std::size_t capacity);
// What a list of `slotBytes` per slot takes more when it moves from a block of
// `capacity` slots to one of `grown`. The two blocks are held together only
// while the list moves, before the channels are made.
std::uint64_t ListGrowthBytes(std::size_t capacity, std::size_t grown, std::size_t slotBytes);
// One channel without its name: the channel object, its slot in the motion's
// list of channels and its first frame's value.
std::uint64_t ChannelBytes();
// The frame values of `channels` columns of `frames` values each beyond the
// first frame's, which ChannelBytes counts, and the one list of sample times
// they share. The reader asks only for as many values as the rest of the file
// can hold, so the product stays far from overflowing.
std::uint64_t SampleBytes(std::uint64_t frames, std::uint64_t channels);
