#include "bvh/BvhReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "bvh/ParseError.h"
#include "bvh/ReadableText.h"
#include "model/ErrorReporting.h"
#include "model/FileName.h"
#include "model/Motion.h"
#include "model/NumberFormat.h"

namespace {

// The token that stands for the end of input. The same text in the file is taken
// for the end of input wherever the grammar expects the end.
constexpr std::string_view kEndOfFile = "end-of-file";

// The keyword a motion file begins with.
constexpr std::string_view kFirstKeyword = "HIERARCHY";

// The bytes that may open a UTF-8 file to say it is one.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// How the tokenizer treats each byte between tokens.
enum CharClass : unsigned char {
    kTokenChar,   // starts or continues a token
    kBlank,       // space, horizontal tab
    kLineFeed,    // ends a line
    kReturn,      // ends a line unless a line feed follows
    kOtherSpace,  // vertical tab, form feed: separate tokens, end no line
    kNul,         // skipped before a token, but part of one once it has begun
};

struct CharTable {
    CharClass cls[256];
    bool separator[256];  // ends a token
    constexpr CharTable() : cls(), separator() {
        for (int i = 0; i < 256; ++i) {
            cls[i] = kTokenChar;
            separator[i] = false;
        }
        cls[static_cast<unsigned char>(' ')] = kBlank;
        cls[static_cast<unsigned char>('\t')] = kBlank;
        cls[static_cast<unsigned char>('\n')] = kLineFeed;
        cls[static_cast<unsigned char>('\r')] = kReturn;
        cls[static_cast<unsigned char>('\v')] = kOtherSpace;
        cls[static_cast<unsigned char>('\f')] = kOtherSpace;
        cls[0] = kNul;
        for (char c : {' ', '\t', '\n', '\r', '\v', '\f'})
            separator[static_cast<unsigned char>(c)] = true;
    }
};
constexpr CharTable kChars;

// Messages quote at most this many bytes of a token: a wrong file opened by
// mistake may hold a token of megabytes, and the error box must stay readable.
constexpr std::size_t kQuotedTokenBytes = 60;

// `text` between double quotes, as readable text; a longer text is cut to its
// first bytes, and "..." marks the cut, as it marks a text that `goesOn` past
// the bytes read. A character the cut would split is left out.
std::string Quoted(std::string_view text, bool goesOn = false) {
    const bool cut = goesOn || text.size() > kQuotedTokenBytes;
    return '"' + ReadableText(text.substr(0, kQuotedTokenBytes), cut) + (cut ? "...\"" : "\"");
}

// The message of a token that is not the keyword expected.
std::string Mismatch(std::string_view expected, const std::string& quotedToken) {
    return "Token " + Quoted(expected) + " expected, but " + quotedToken + " found instead";
}

struct Keyword {
    std::string_view text;
    std::string_view suffix;
    bool rotation;
    Axis axis;
};
constexpr Keyword kChannelKeywords[] = {
    {"Xposition", ".Xposition", false, AxisX}, {"Yposition", ".Yposition", false, AxisY},
    {"Zposition", ".Zposition", false, AxisZ}, {"Xrotation", ".Xrotation", true, AxisX},
    {"Yrotation", ".Yrotation", true, AxisY},  {"Zrotation", ".Zrotation", true, AxisZ},
};

// `first` and `second` in one string of their exact length: a string that
// grows by appending moves to a block of at least twice its room, which a rig
// of many channels would pay for once per channel name.
std::string Joined(std::string_view first, std::string_view second) {
    std::string text(first.size() + second.size(), '\0');
    first.copy(text.data(), first.size());
    second.copy(text.data() + first.size(), second.size());
    return text;
}

int& Entry(IndexTriple& triple, Axis axis) {
    return axis == AxisX ? triple.x : axis == AxisY ? triple.y : triple.z;
}

// The first block of a file, read before the rest: the rest is read only when
// the block begins as a motion file. A file that reports no size (one under
// /proc, say) grows from there by doubling.
constexpr std::size_t kFirstBlockBytes = 64 * 1024;
constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// The bytes of one regular file, read in steps.
class FileBytes {
public:
    FileBytes() = default;
    ~FileBytes() { Close(); }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // False when the file cannot be opened or is no regular file: a pipe or a
    // device may never end, and opening a pipe waits for a writer unless the
    // open does not wait.
    bool Open(const std::string& path) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return false;
        struct stat st;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
        // Back to waiting reads, so that no read of the file ends early with EAGAIN.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        reported = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
        return true;
    }

    // Reads on until `limit` bytes are held or the file ends. False when a read
    // fails (a failing disk), wherever in the file: what was read before is no
    // whole file.
    bool ReadUpTo(std::size_t limit) {
        while (!ended && size < limit) {
            if (size == capacity) Grow(limit);
            const ssize_t got = ::read(fd, data.get() + size, std::min(capacity, limit) - size);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return false;
            if (got == 0) ended = true;
            size += static_cast<std::size_t>(got);
        }
        return true;
    }

    // Whether the bytes held are all the file holds, as far as its size or a
    // read tells.
    bool Whole() const { return ended || (reported > 0 && size >= reported); }

    void Close() {
        data.reset();
        capacity = size = 0;
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    const char* Data() const { return data.get(); }
    std::size_t Size() const { return size; }

private:
    void Grow(std::size_t limit) {
        // The whole reported size and one byte of slack, so that the end shows
        // without growing again; twice the room when the size is unknown or was
        // passed; never more than the limit asks for.
        const std::size_t bigger =
            std::min(std::max({reported + 1, capacity * 2, kFirstBlockBytes}), limit);
        std::unique_ptr<char[]> grown(new char[bigger]);
        std::copy(data.get(), data.get() + size, grown.get());
        data = std::move(grown);
        capacity = bigger;
    }

    int fd = -1;
    std::size_t reported = 0;  // the size the file reports, 0 when it reports none
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t size = 0;
    bool ended = false;
};

}  // namespace

BvhReader::BvhReader(const std::string& path, LineNumber firstLine_)
    : fileName(path), firstLine(firstLine_) {}

BvhReader::~BvhReader() = default;

template <typename T>
void BvhReader::MakeRoom(std::vector<T>& list, MemoryUse use) {
    if (list.size() < list.capacity()) return;
    const std::size_t grown = GrownCapacity(list.capacity());
    Charge(use, ListGrowthBytes(list.capacity(), grown, sizeof(T)));
    list.reserve(grown);
}

bool BvhReader::Read(Joint*& rootOut, Motion*& motionOut) {
    rootOut = nullptr;
    motionOut = nullptr;
    // A file's name may hold any byte but '/': the messages show it readable.
    const std::string shownName = ReadableText(fileName);
    FileBytes file;
    if (!file.Open(fileName)) {
        ShowError("Unable to open file " + shownName);
        return false;
    }
    root = nullptr;
    motion = nullptr;
    columns.clear();

    std::string failure;
    try {
        // The first block alone first: a longer file that does not begin as a
        // motion file (a wrong file of gigabytes, say) is refused without
        // reading the rest.
        bool readable = file.ReadUpTo(kFirstBlockBytes);
        if (readable && !file.Whole()) {
            Start(file.Data(), file.Size());
            CheckFirstBlock();
        }
        readable = readable && file.ReadUpTo(kWholeFile);
        if (readable) {
            Start(file.Data(), file.Size());
            ParseFile();
        } else {
            failure = "Unable to read file " + shownName;
        }
    } catch (const parse_error& e) {
        failure =
            "Parse error at " + shownName + ":" + std::to_string(lineNumber) + ": " + e.what();
    } catch (const std::bad_alloc&) {
        failure = "Not enough memory to read " + shownName;
    }
    const bool result = failure.empty();
    if (!result) {
        delete root;
        delete motion;
        root = nullptr;
        motion = nullptr;
    }
    // Nothing may point into the file's bytes once they are released.
    token = jointName = std::string_view();
    std::vector<Column>().swap(columns);
    cursor = end = tokenStart = nullptr;
    file.Close();
    if (!result) ShowError(failure);
    rootOut = root;
    motionOut = motion;
    return result;
}

void BvhReader::Start(const char* bytes, std::size_t size) {
    cursor = bytes;
    end = bytes + size;
    budget = MemoryBudget(size);
    // A UTF-8 byte-order mark is no part of the first token.
    if (std::string_view(bytes, size).substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        cursor += kUtf8ByteOrderMark.size();
    lineNumber = firstLine;
}

void BvhReader::CheckFirstBlock() {
    NextToken();
    if (tokenStart == end)
        throw parse_error("Token " + Quoted(kFirstKeyword) + " expected, but the first " +
                          std::to_string(kFirstBlockBytes) +
                          " bytes hold nothing but white space and NUL bytes");
    // A token that reaches the end of the block may go on past it.
    const bool goesOn = tokenStart + token.size() == end;
    if (goesOn ? kFirstKeyword.substr(0, token.size()) == token : token == kFirstKeyword) return;
    throw parse_error(Mismatch(kFirstKeyword, Quoted(token, goesOn)));
}

void BvhReader::NextToken() {
    const char* p = cursor;
    // Set once a lone carriage return, vertical tab or form feed has been skipped:
    // from there on a NUL byte begins a token instead of being skipped.
    bool pastOtherSpace = false;
    for (;;) {
        if (p == end) {
            token = kEndOfFile;
            tokenStart = cursor = end;
            return;
        }
        const CharClass c = kChars.cls[static_cast<unsigned char>(*p)];
        if (c == kTokenChar) break;
        if (c == kNul && pastOtherSpace) break;
        ++p;
        if (c == kLineFeed) {
            ++lineNumber;
        } else if (c == kReturn) {
            // CR LF is one line break (its line feed counts); a lone CR is one too.
            if (p == end || *p != '\n') {
                ++lineNumber;
                pastOtherSpace = true;
            }
        } else if (c == kOtherSpace) {
            pastOtherSpace = true;
        }
    }
    const char* start = p;
    while (p != end && !kChars.separator[static_cast<unsigned char>(*p)]) ++p;
    token = std::string_view(start, static_cast<std::size_t>(p - start));
    tokenStart = start;
    cursor = p;
}

void BvhReader::Expect(std::string_view text) {
    if (TokenIs(text)) {
        NextToken();
        return;
    }
    if (text == kEndOfFile)
        throw parse_error("end of file expected, but " + Quoted(token) + " found instead");
    throw parse_error(Mismatch(text, Quoted(token)));
}

void BvhReader::ReadWord(std::string_view& word) {
    word = token;
    NextToken();
}

void BvhReader::ReadDouble(double& value) {
    const char* p = token.data();
    const char* const last = p + token.size();
    // from_chars takes no leading '+'; a sign may still appear only once.
    if (p != last && *p == '+') {
        ++p;
        if (p != last && *p == '-') p = last;
    }
    double v = 0.0;
    const std::from_chars_result r = std::from_chars(p, last, v);
    // Refused like the C library's strtod reports them: out of range (overflow or
    // a result below the normal range), plus infinity and not-a-number.
    if (p == last || r.ec != std::errc() || r.ptr != last || !std::isfinite(v) ||
        (v != 0.0 && std::fabs(v) < DBL_MIN))
        throw parse_error(Quoted(token) + " cannot be converted to double");
    value = v;
    NextToken();
}

void BvhReader::ReadInt(int& value) {
    const char* p = token.data();
    const char* const last = p + token.size();
    bool negative = false;
    if (p != last && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const digits = p;
    constexpr std::uint64_t kLimit = 2147483648ULL;  // magnitude of INT_MIN
    std::uint64_t magnitude = 0;
    bool tooLarge = false;
    // Decimal digits from the start; whatever follows them is ignored.
    for (; p != last && *p >= '0' && *p <= '9'; ++p) {
        if (!tooLarge) {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
            tooLarge = magnitude > kLimit;
        }
    }
    if (p == digits || tooLarge || (!negative && magnitude == kLimit))
        throw parse_error(Quoted(token) + " cannot be converted to int");
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<int>(magnitude);
    NextToken();
}

void BvhReader::ParseFile() {
    NextToken();
    ParseHierarchy();
    ParseMotion();
    Expect(kEndOfFile);
}

void BvhReader::ParseHierarchy() {
    Expect(kFirstKeyword);
    ParseRoot();
}

void BvhReader::ParseRoot() {
    Expect("ROOT");
    ReadWord(jointName);
    Expect("{");
    channelCount = 0;
    ParseJointBody(nullptr, 0);
    Expect("}");
}

void BvhReader::ParseJoint(Joint* parent, int depth) {
    if (depth > kMaxDepth)
        throw parse_error("Joints nested more than " + std::to_string(kMaxDepth) + " levels deep");
    Expect("JOINT");
    ReadWord(jointName);
    Expect("{");
    ParseJointBody(parent, depth);
    Expect("}");
}

void BvhReader::ParseJointBody(Joint* parent, int depth) {
    ParseOffset();
    positionChannels = IndexTriple();
    rotationChannels = IndexTriple();
    rotationOrder = kDefaultRotationOrder;
    if (TokenIs("CHANNELS")) ParseChannels();

    // Linked at once, so that whatever a later error leaves is reachable from root.
    Charge(MemoryUse::Joints, JointBytes());
    if (parent) MakeRoom(parent->children, MemoryUse::Joints);
    ChargeName(jointName.size());
    std::unique_ptr<Joint> created(new Joint(std::string(jointName), offset, Vector3(),
                                             positionChannels, rotationChannels, rotationOrder));
    Joint* joint = created.get();
    if (parent)
        parent->AddChild(joint);
    else
        root = joint;
    created.release();

    do {
        if (TokenIs("JOINT"))
            ParseJoint(joint, depth + 1);
        else if (TokenIs("End"))
            ParseEndSite(joint);
        else
            throw parse_error("\"JOINT\" or \"End Site\" expected, but " + Quoted(token) +
                              " found instead");
    } while (TokenIs("JOINT") || TokenIs("End"));
}

void BvhReader::ParseEndSite(Joint* parent) {
    Expect("End");
    Expect("Site");
    constexpr std::string_view kSuffix = "-EF";
    Charge(MemoryUse::Joints, JointBytes());
    MakeRoom(parent->children, MemoryUse::Joints);
    ChargeName(parent->name.size() + kSuffix.size());
    std::string name = Joined(parent->name, kSuffix);
    Expect("{");
    ParseOffset();
    std::unique_ptr<Joint> leaf(
        new Joint(std::move(name), offset, Vector3(), IndexTriple(), IndexTriple()));
    parent->AddChild(leaf.get());
    leaf.release();
    Expect("}");
}

void BvhReader::ParseOffset() {
    Expect("OFFSET");
    ReadDouble(offset.x);
    ReadDouble(offset.y);
    ReadDouble(offset.z);
}

void BvhReader::ParseChannels() {
    Expect("CHANNELS");
    int n = 0;
    ReadInt(n);
    // Rotation axes in the order the list first names them.
    Axis named[3];
    int namedCount = 0;
    int i = 0;
    while (i < n) {
        std::size_t index = 0;
        while (index < std::size(kChannelKeywords) && !TokenIs(kChannelKeywords[index].text))
            ++index;
        if (index == std::size(kChannelKeywords)) break;
        const Keyword* keyword = &kChannelKeywords[index];
        Charge(MemoryUse::Channels, ChannelBytes());
        MakeRoom(columns, MemoryUse::Channels);
        ChargeName(jointName.size() + keyword->suffix.size());
        columns.push_back({jointName, static_cast<unsigned char>(index)});
        Entry(keyword->rotation ? rotationChannels : positionChannels, keyword->axis) =
            channelCount;
        if (keyword->rotation) {
            bool seen = false;
            for (int k = 0; k < namedCount; ++k) seen = seen || named[k] == keyword->axis;
            if (!seen) named[namedCount++] = keyword->axis;
        }
        ++channelCount;
        ++i;
        NextToken();
    }
    if (i != n) throw parse_error("Incorrect number of listed channels");

    // Axes the list does not name follow in the usual Z, X, Y order.
    for (Axis axis : kDefaultRotationOrder) {
        bool seen = false;
        for (int k = 0; k < namedCount; ++k) seen = seen || named[k] == axis;
        if (!seen) named[namedCount++] = axis;
    }
    rotationOrder = {named[0], named[1], named[2]};
}

void BvhReader::Charge(MemoryUse use, std::uint64_t bytes) {
    if (budget.Take(use, bytes)) return;
    // The request that runs the budget out may be a small one after many of
    // another kind: name what took the most.
    constexpr const char* kCauses[kMemoryUseCount] = {"Too many joints", "Too many channels",
                                                      "Joint and channel names too long",
                                                      "Too many frame values"};
    const char* cause = kCauses[static_cast<int>(budget.LargestUse())];
    throw parse_error(std::string(cause) + " for the size of the file");
}

void BvhReader::ChargeName(std::size_t length) {
    // Each End Site and each channel copies its joint's name, so a long name
    // repeated many times could ask for far more memory than the file's size.
    Charge(MemoryUse::Names, NameBytes(length));
}

void BvhReader::ParseMotion() {
    Expect("MOTION");
    Expect("Frames:");
    ReadInt(frameCount);
    Expect("Frame");
    Expect("Time:");
    frameTimeLine = lineNumber;
    ReadDouble(frameTime);
    ParseFrames();
}

void BvhReader::ParseFrames() {
    if (frameCount <= 0 || channelCount <= 0 || !(frameTime > 0.0))
        throw parse_error("Number of frames and frame time must be > 0");
    // A clip longer than any number of seconds would make every time lookup
    // not-a-number. The frame time is what makes it so: name its line.
    const double duration = static_cast<double>(frameCount - 1) * frameTime;
    if (!std::isfinite(duration)) {
        lineNumber = frameTimeLine;
        throw parse_error("Frame time too large: " + std::to_string(frameCount) + " frames of " +
                          FormatGeneral(frameTime, 6) + " s make the clip too long to measure");
    }

    // Every value takes at least one byte and one separator after it (the last
    // one excepted). When the rest of the file cannot hold the values the counts
    // ask for, reserve nothing: read on without keeping the values, so the file
    // fails where it would anyway, at its first bad value or at its end.
    const std::uint64_t valueCount =
        static_cast<std::uint64_t>(frameCount) * static_cast<std::uint64_t>(channelCount);
    const std::uint64_t remaining = static_cast<std::uint64_t>(end - tokenStart);
    if (valueCount > (remaining + 1) / 2) {
        double ignored;
        for (;;) ReadDouble(ignored);  // throws by the end of the input at the latest
    }
    Charge(MemoryUse::FrameValues, SampleBytes(static_cast<std::uint64_t>(frameCount),
                                               static_cast<std::uint64_t>(channelCount)));

    // Each column becomes one channel. The channels are made first and the
    // values read straight into them, so that no second set of columns is kept
    // beside them (in a rig of many joints and one frame that set would cost
    // nearly as much as the samples themselves).
    const std::size_t frames = static_cast<std::size_t>(frameCount);
    const std::size_t columnCount = static_cast<std::size_t>(channelCount);
    const auto times = DegreeOfFreedom::SampleTimes(duration, frameCount);
    std::vector<std::unique_ptr<DegreeOfFreedom>> channels;
    channels.reserve(columnCount);
    for (const Column& column : columns) {
        const Keyword& keyword = kChannelKeywords[column.keyword];
        channels.push_back(std::make_unique<DegreeOfFreedom>(
            Joined(column.jointName, keyword.suffix),
            keyword.rotation ? ChannelKind::Rotation : ChannelKind::Position, duration,
            std::vector<double>(frames), times));
    }
    std::vector<Column>().swap(columns);
    std::vector<double*> out(columnCount);
    for (std::size_t c = 0; c < columnCount; ++c) out[c] = channels[c]->values.data();
    // The file lists frame after frame.
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t c = 0; c < columnCount; ++c) ReadDouble(out[c][f]);

    std::string name = fileName;
    StripExtension(name);
    const std::string::size_type separator = name.find_last_of("/\\");
    if (separator != std::string::npos) name.erase(0, separator + 1);
    motion = new Motion(name, duration, std::move(channels));
}
