#include "bvh/MemoryBudget.h"

#include <memory>
#include <string>

#include "model/DegreeOfFreedom.h"
#include "model/Joint.h"

namespace {

// The C library's allocator keeps a size word before each block, aligns blocks
// to 16 bytes and hands out none smaller than 32.
constexpr std::uint64_t kHeapHeaderBytes = 8;
constexpr std::uint64_t kHeapAlignment = 16;
constexpr std::uint64_t kHeapLeastBlock = 32;

// What a block of n bytes from the C library's allocator takes.
std::uint64_t HeapBlockBytes(std::uint64_t n) {
    const std::uint64_t block =
        (n + kHeapHeaderBytes + kHeapAlignment - 1) / kHeapAlignment * kHeapAlignment;
    return block < kHeapLeastBlock ? kHeapLeastBlock : block;
}

}  // namespace

MemoryBudget::MemoryBudget(std::uint64_t fileSize)
    : left(kBytesPerFileByte * fileSize + kBytesForAnyFile) {}

bool MemoryBudget::Take(MemoryUse use, std::uint64_t bytes) {
    taken[static_cast<int>(use)] += bytes;
    if (bytes > left) {
        left = 0;
        return false;
    }
    left -= bytes;
    return true;
}

MemoryUse MemoryBudget::LargestUse() const {
    int largest = 0;
    for (int use = 1; use < kMemoryUseCount; ++use)
        if (taken[use] > taken[largest]) largest = use;
    return static_cast<MemoryUse>(largest);
}

std::uint64_t NameBytes(std::size_t length) {
    // Short names fit inside the string object itself.
    const std::size_t inlineCapacity = std::string().capacity();
    return length <= inlineCapacity ? 0 : HeapBlockBytes(length + 1);
}

std::uint64_t JointBytes() { return HeapBlockBytes(sizeof(Joint)); }

std::size_t GrownCapacity(std::size_t capacity) { return capacity == 0 ? 1 : 2 * capacity; }

std::uint64_t ListGrowthBytes(std::size_t capacity, std::size_t grown, std::size_t slotBytes) {
    const std::uint64_t before = capacity == 0 ? 0 : HeapBlockBytes(capacity * slotBytes);
    return HeapBlockBytes(grown * slotBytes) - before;
}

std::uint64_t ChannelBytes() {
    return sizeof(std::unique_ptr<DegreeOfFreedom>) + HeapBlockBytes(sizeof(DegreeOfFreedom)) +
           HeapBlockBytes(sizeof(double));
}

std::uint64_t SampleBytes(std::uint64_t frames, std::uint64_t channels) {
    const std::uint64_t column = HeapBlockBytes(frames * sizeof(double));
    return channels * (column - HeapBlockBytes(sizeof(double))) + column;
}
