#include "export/PovExport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "export/BlobText.h"
#include "export/FrameInclude.h"
#include "export/PovExportDetail.h"
#include "export/StagedFiles.h"
#include "model/ErrorReporting.h"
#include "model/FileName.h"
#include "model/NumberFormat.h"
#include "model/Skeleton.h"

namespace {

// Writes `text` to `path`, whole or not at all: under a temporary name that
// takes the name at once, or joins `staged` to take it later. On any failure,
// creating, writing or closing, `beforeError` runs, then one error box names
// the file and the cause.
bool WriteTextFile(const std::string& path, const std::string& text,
                   const std::function<void()>& beforeError, StagedFiles* staged) {
    StagedFiles alone;
    StagedFiles& files = staged ? *staged : alone;
    if (files.Stage(path, text) && (staged || alone.CommitAll())) return true;
    const std::string message = CreateFileErrorText(files.FailedPath(), files.FailureCause());
    if (beforeError) beforeError();
    ShowError(message);
    return false;
}

// The folder beside the main include file where POV-Ray writes its images, as
// the settings file names it.
const char* const kImageFolder = "out";

// A new folder's permissions before the user's umask takes some away.
constexpr mode_t kNewFolderMode = 0777;

// The path of a figure's frame files relative to the export directory, as the
// main include file names it: "name/name". A figure without a name keeps its
// files in the export directory itself, and "/" would make the path absolute.
std::string FramePathPrefix(const std::string& name) {
    if (name.empty()) return "./";
    return name + "/" + name;
}

// The most frames an export may have, frames 0 to 999999. POV-Ray 3.7 hands
// frame_number to the scene rounded to six significant digits (frame 1000001
// arrives as 1000000), so beyond that the main include file would pick the
// wrong frame files.
constexpr int kMaxExportFrames = 1000000;

// Seconds added to a clip's duration before it is divided into steps: a clip a
// whole number of steps long may come out a rounding error short of it, and
// still counts its last step.
constexpr double kDurationRounding = 1e-8;

// Frames a clip gives at the export's time step, truncated toward zero.
int ClipFrameTotal(double duration, double timeStep) {
    const double frames = (duration + kDurationRounding) / timeStep;
    // Keep absurd clip lengths from overflowing the conversion.
    if (!(frames < static_cast<double>(INT_MAX))) return INT_MAX;
    if (frames < 0) return 0;
    return static_cast<int>(frames);
}

// Number of decimal digits of n (1 for 0 to 9).
int DigitCount(int n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// POV-Ray 3.7 reads at most this many characters into one string literal
// ("String too long"), though strings that concat builds may be longer. It
// counts the characters as written, both of an escape such as \\ or \n, but
// an escaped quote \" as one.
constexpr size_t kMaxPovLiteral = 255;

// The character `c` as written inside a POV-Ray string literal.
std::string PovStringChar(char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return std::string(1, c);
    }
}

// How many characters POV-Ray counts for `written`, a character as
// PovStringChar writes it, against kMaxPovLiteral.
size_t PovLiteralCount(const std::string& written) {
    return written == "\\\"" ? 1 : written.size();
}

// How many characters POV-Ray counts for `text` in one string literal.
size_t PovLiteralLength(const std::string& text) {
    size_t length = 0;
    for (char c : text) length += PovLiteralCount(PovStringChar(c));
    return length;
}

// `text` as POV-Ray string literals in quotes, separated by ", " for a concat:
// as many as it takes to keep each within kMaxPovLiteral, one when it fits. An
// escape stays whole in one literal.
std::string PovStringLiterals(const std::string& text) {
    std::string out = "\"";
    size_t length = 0;
    for (char c : text) {
        const std::string written = PovStringChar(c);
        const size_t count = PovLiteralCount(written);
        if (length + count > kMaxPovLiteral) {
            out += "\", \"";
            length = 0;
        }
        out += written;
        length += count;
    }
    return out + "\"";
}

// The literals of a figure's frame path "name/name" in the main include file's
// concat: one where POV-Ray reads it as one literal, else "name/" and "name",
// each split again where it is still too long.
std::string FramePathLiterals(const std::string& name) {
    const std::string path = FramePathPrefix(name);
    if (PovLiteralLength(path) <= kMaxPovLiteral) return PovStringLiterals(path);
    return PovStringLiterals(name + "/") + ", " + PovStringLiterals(name);
}

// Text for a "//" comment line.
std::string PovCommentText(const std::string& text) {
    // A line break would end the comment and leave the rest as scene text.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// The last ASCII character; the bytes above it are parts of UTF-8 sequences.
constexpr unsigned char kLastAscii = 0x7F;

// The length of the UTF-8 sequence that starts at text[at] (by its lead byte),
// 0 when no whole one starts there: a lone byte, or a sequence cut short.
size_t Utf8SequenceLength(const std::string& text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = at + 1; i < at + length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

// What in `name` POV-Ray 3.7 would not read back from the settings file line
// "Input_File_Name=" + name, as an error box names it; "" when it reads the name
// as written. Found by running POV-Ray on such lines: ";" and "#" start a
// comment, "'" and '"' end the value, only what follows a "," is kept, "\" starts
// an escape that fails on most characters after it ("\." and "\ " among them),
// names with bytes above 127 are not opened (and a lone 0x80 keeps POV-Ray busy
// for good), and a leading space is dropped.
std::string UnreadableInSettings(const std::string& name) {
    if (!name.empty() && name[0] == ' ') return "a leading space";
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '"') return "'\"'";
        if (c == ';' || c == '#' || c == '\'' || c == ',' || c == '\\')
            return std::string("\"") + c + "\"";
        if (static_cast<unsigned char>(c) > kLastAscii) {
            const size_t length = Utf8SequenceLength(name, i);
            if (length > 0) return "\"" + name.substr(i, length) + "\"";
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(c));
            return std::string("the byte ") + byte;
        }
    }
    return "";
}

// The most bytes in one file or folder name that Linux file systems take
// (ext4, tmpfs, btrfs, XFS).
constexpr size_t kMaxFileName = NAME_MAX;

// The extension of the scene file, and the longest name before it that
// POV-Ray 3.7 renders: with 200 characters it stops ("stack smashing
// detected").
const char* const kSceneExtension = ".pov";
constexpr size_t kMaxSceneStem = 199;

}  // namespace

int FigureFrameTotal(double duration, double timeStep) {
    const int n = ClipFrameTotal(duration, timeStep);
    return n < 1 ? 1 : n;
}

void ExportFileNames(const std::string& file, std::string& iniFile, std::string& povFile) {
    std::string base = file;
    StripExtension(base);
    iniFile = base + ".ini";
    povFile = base + kSceneExtension;
}

std::string CreateFileErrorText(const std::string& path, const std::string& cause) {
    return "Unable to create file " + path + ": " + cause;
}

std::string PoseErrorText(const std::string& figure, int frame) {
    return "Unable to export frame " + std::to_string(frame) + " of the figure \"" + figure +
           "\": its joint positions are too large to be written as numbers";
}

std::string UnaskedSettingsFile(const std::string& dir, const std::string& file) {
    std::string iniFile, povFile;
    ExportFileNames(file, iniFile, povFile);
    // A link counts as there, whatever it leads to.
    struct stat st;
    if (lstat((dir + "/" + file).c_str(), &st) == 0) return "";
    if (lstat((dir + "/" + iniFile).c_str(), &st) != 0) return "";
    return iniFile;
}

bool CheckExportFileNames(const std::string& dir, const std::string& file,
                          const std::string& iniFile, const std::string& povFile) {
    for (const char c : file) {
        // The C0 controls and DEL.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            ShowError(
                "Unable to export: the name of the main include file holds a line break or "
                "another control character, which the animation settings file cannot hold");
            return false;
        }
    }
    const std::string path = dir + "/" + file;
    const std::string unreadable = UnreadableInSettings(povFile);
    if (!unreadable.empty()) {
        ShowError("Unable to export to " + path +
                  ": POV-Ray could not read the scene file's name " + povFile +
                  " in the animation settings file, since it holds " + unreadable);
        return false;
    }
    // POV-Ray's command line takes "name[section]" for a section of the settings
    // file "name", however the name is quoted or written with its folder. A
    // space, "=" or a leading "+" or "-" only needs the name quoted for POV-Ray,
    // as the README says.
    if (iniFile.find('[') != std::string::npos) {
        ShowError("Unable to export to " + path +
                  ": POV-Ray could not run its animation settings file " + iniFile +
                  ", since it reads the name only up to the \"[\"");
        return false;
    }
    // POV-Ray 3.7 aborts on a scene file whose name before the extension is
    // longer; the output images take their names from it.
    const size_t sceneStem = povFile.size() - std::strlen(kSceneExtension);
    if (sceneStem > kMaxSceneStem) {
        ShowError("Unable to export to " + path + ": the name of the scene file " + povFile +
                  " that its animation settings file names has " + std::to_string(sceneStem) +
                  " characters before the extension, and POV-Ray takes at most " +
                  std::to_string(kMaxSceneStem));
        return false;
    }
    // The same name, or two names of one existing file (a link).
    std::error_code unknown;
    if (file == iniFile || std::filesystem::equivalent(path, dir + "/" + iniFile, unknown)) {
        ShowError("Unable to export to " + path + ": its animation settings file " + iniFile +
                  " would be written over it");
        return false;
    }
    if (file == povFile || std::filesystem::equivalent(path, dir + "/" + povFile, unknown)) {
        ShowError("Unable to export to " + path + ": the scene file " + povFile +
                  " that its animation settings file names would be the main include file itself");
        return false;
    }
    return true;
}

bool CheckFigureNames(const std::vector<const Skeleton*>& figures) {
    for (const Skeleton* figure : figures) {
        if (figure->name == "..") {
            ShowError(
                "Unable to export the figure \"..\": its folder would lie outside the "
                "export folder");
            return false;
        }
    }
    return true;
}

bool CheckExportLayout(const std::string& dir, const std::string& file, const std::string& iniFile,
                       const std::string& povFile, const std::vector<ExportFigure>& figures) {
    const std::string path = dir + "/" + file;
    // The folders the export needs, as the user knows them.
    std::vector<std::pair<std::string, std::string>> folders;
    for (const ExportFigure& figure : figures)
        folders.emplace_back(figure.name, "the folder " + figure.name + " of the figure \"" +
                                              figure.figure->name + "\"");
    folders.emplace_back(kImageFolder,
                         std::string("the folder ") + kImageFolder + " for POV-Ray's images");
    const std::pair<std::string, std::string> files[] = {
        {file, "the main include file"},
        {iniFile, "its animation settings file " + iniFile},
        {povFile, "the scene file " + povFile + " that its animation settings file names"},
    };
    for (const auto& [folder, folderText] : folders) {
        for (const auto& [name, fileText] : files) {
            if (name != folder) continue;
            ShowError("Unable to export to " + path + ": " + fileText +
                      " would have the same name as " + folderText);
            return false;
        }
        // A link to a folder will do; a file, or a link to no folder, will not.
        const std::string folderPath = dir + "/" + folder;
        struct stat st;
        if (lstat(folderPath.c_str(), &st) != 0) continue;
        if (stat(folderPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            ShowError("Unable to export to " + path + ": the file " + folderPath +
                      " stands where " + folderText + " must go");
            return false;
        }
    }
    // POV-Ray ends its render when it cannot write an image there.
    const std::string images = dir + "/" + kImageFolder;
    if (access(images.c_str(), W_OK | X_OK) != 0) {
        // Taken before the message is built, whose allocations may change it.
        const int error = errno;
        if (error != ENOENT) {
            ShowError("Unable to export to " + path + ": POV-Ray could not write its images into " +
                      images + ": " + WriteFailureCause(error));
            return false;
        }
    }
    return true;
}

bool CheckFrameTotals(const std::vector<const Skeleton*>& figures, double timeStep) {
    for (const Skeleton* figure : figures) {
        const double duration = figure->motion->duration;
        if (ClipFrameTotal(duration, timeStep) > kMaxExportFrames) {
            ShowError("Unable to export the figure \"" + figure->name + "\": its clip of " +
                      FormatGeneral(duration, 6) + " s needs more than " +
                      std::to_string(kMaxExportFrames) + " frames, more than POV-Ray can number");
            return false;
        }
    }
    return true;
}

bool CheckFrameFileNames(const std::vector<ExportFigure>& figures, double timeStep) {
    for (const ExportFigure& figure : figures) {
        // Every frame file's name has the length of frame 0's.
        const size_t length = FrameFileName(figure, 0, timeStep).size();
        if (length > kMaxFileName) {
            ShowError("Unable to export the figure \"" + figure.figure->name +
                      "\": the names of its frame files would have " + std::to_string(length) +
                      " bytes, and a file name may have at most " + std::to_string(kMaxFileName));
            return false;
        }
    }
    return true;
}

bool CreateExportDirectories(const std::string& dir, const std::vector<ExportFigure>& figures,
                             std::vector<std::string>& created,
                             const std::function<void()>& beforeError) {
    std::vector<std::string> folders;
    for (const ExportFigure& figure : figures) folders.push_back(dir + "/" + figure.name);
    folders.push_back(dir + "/" + kImageFolder);
    for (const std::string& folder : folders) {
        if (mkdir(folder.c_str(), kNewFolderMode) == 0) {
            created.push_back(folder);
            continue;
        }
        const int error = errno;
        struct stat st;
        if (error == EEXIST && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        if (beforeError) beforeError();
        ShowError("Unable to create folder " + folder + ": " +
                  WriteFailureCause(error == EEXIST ? ENOTDIR : error));
        return false;
    }
    return true;
}

bool WriteMainInclude(const std::string& dir, const std::string& file, const std::string& iniFile,
                      double timeStep, bool cycle, const std::vector<ExportFigure>& figures,
                      const std::function<void()>& beforeError, StagedFiles* staged) {
    std::ostringstream os;
    const std::string fileText = PovCommentText(file);
    os << "//\n"
       << "// " << fileText << " - main include file with skeletons as a POV-Ray blobs\n"
       << "//\n"
       << "// Use in your scene by: \n"
       << "//\n"
       << "//     #include \"" << fileText << "\"\n"
       << "//\n"
       << "// and set animation .ini file for POV-Ray rendering to " << PovCommentText(iniFile)
       << "\n"
       << "//\n"
       << "// Generated by Kelvora 2\n"
       << "//\n"
       << std::string(70, '/') << "\n"
       << "\n"
       << "#declare " << blob::kRadiusName << " = " << blob::kRadius
       << ";      // thickness of bones\n"
       << "#declare " << blob::kJointStrengthName << " = " << blob::kJointStrength
       << ";  // blob adjustment in joints\n";
    for (const ExportFigure& exported : figures) {
        const Skeleton* figure = exported.figure;
        const int n = FigureFrameTotal(figure->motion->duration, timeStep);
        os << "\n\n// " << PovCommentText(exported.name) << " shot\n\nblob {\n    threshold "
           << blob::kThreshold << "\n";
        if (cycle)
            os << "\n    #declare fn = mod(frame_number, " << n << ");\n";
        else
            os << "    #declare fn = (frame_number < " << n << " ? frame_number : " << n - 1
               << ");\n";
        os << "    #declare incname = concat(" << FramePathLiterals(exported.name) << ", str(fn, "
           << -DigitCount(n) << ", 0), \"" << kFrameExtension << "\");\n"
           << "    #include incname\n"
           << "\n"
           << "    texture {               // YOU MAY CHANGE MATERIAL HERE\n"
           << "        pigment { color < "
           << FormatGeneral(static_cast<float>(figure->red) / 255.0f, 3) << ", "
           << FormatGeneral(static_cast<float>(figure->green) / 255.0f, 3) << ", "
           << FormatGeneral(static_cast<float>(figure->blue) / 255.0f, 3) << " > }\n"
           << "        finish { specular 0.9  roughness 0.01 }\n"
           << "    }\n"
           << "}\n";
    }
    return WriteTextFile(dir + "/" + file, os.str(), beforeError, staged);
}

bool WriteIniFile(const std::string& dir, const std::string& iniFile, const std::string& povFile,
                  double endTime, double timeStep, bool anyFigure,
                  const std::function<void()>& beforeError, StagedFiles* staged) {
    int frames = ClipFrameTotal(endTime, timeStep);
    // A clip shorter than one step still renders its one frame.
    if (anyFigure && frames < 1) frames = 1;
    std::ostringstream os;
    os << ";\n"
       << "; " << PovCommentText(iniFile) << " - POV-Ray animation settings\n"
       << "; (framerate: " << FormatGeneral(1.0 / timeStep, 6) << " fps)\n"
       << ";\n"
       << "; For settings description see POV-Ray documention\n"
       << ";\n"
       << "; Generated by Kelvora 2\n"
       << ";\n"
       << std::string(60, ';') << "\n"
       << "\n"
       << "Input_File_Name=" << povFile << "\n"
       << "Output_File_Name=./" << kImageFolder << "/\n"
       << "\n"
       << "\n"
       << "; animation settings\n"
       << "\n"
       << "Initial_Frame=0\n"
       << "Final_Frame=" << frames - 1 << "\n"
       << "Cyclic_Animation=off\n"
       << "\n"
       << "\n"
       << "; uncomment and set the following to render a particular frame(s)\n"
       << "\n"
       << "; Subset_Start_Frame=\n"
       << "; Subset_End_Frame=\n"
       << "\n"
       << "\n"
       << "; output size\n"
       << "\n"
       << "Width=320\n"
       << "Height=240\n"
       << "\n"
       << "\n"
       << ";antialiasing\n"
       << "\n"
       << "Antialias=on         ; turn off for test renderings\n"
       << "Sampling_Method=2\n"
       << "Antialias_Depth=3\n"
       << "Jitter=off\n";
    return WriteTextFile(dir + "/" + iniFile, os.str(), beforeError, staged);
}

std::string FrameFileName(const ExportFigure& figure, int frame, double timeStep) {
    const int digits = DigitCount(FigureFrameTotal(figure.figure->motion->duration, timeStep));
    std::string number = std::to_string(frame);
    if (static_cast<int>(number.size()) < digits)
        number.insert(0, digits - static_cast<int>(number.size()), '0');
    return figure.name + number + kFrameExtension;
}

std::string FrameFilePath(const std::string& dir, const ExportFigure& figure, int frame,
                          double timeStep) {
    return dir + "/" + figure.name + "/" + FrameFileName(figure, frame, timeStep);
}

void WriteFrameHeader(std::ostream& os, const std::string& name, int frame,
                      const std::string& mainFile) {
    os << "//\n"
       << "// " << PovCommentText(name) << ": frame " << frame
       << ",  blob components included from " << PovCommentText(mainFile) << "\n"
       << "//\n"
       << "// Generated by Kelvora 2\n"
       << "//\n"
       << std::string(58, '/') << "\n"
       << "\n";
}

bool WriteFrameIncludeFiles(const std::string& dir, const std::string& mainFile,
                            const std::vector<ExportFigure>& figures, int frame, double t,
                            double timeStep, const std::function<void()>& beforeError,
                            StagedFiles* staged) {
    for (const ExportFigure& figure : figures) {
        if (t > figure.figure->motion->duration) continue;
        // A refused pose is never written, so no file of it is left.
        std::ostringstream text;
        WriteFrameHeader(text, figure.name, frame, mainFile);
        if (!ExportFrame(text, *figure.figure, t)) {
            if (beforeError) beforeError();
            ShowError(PoseErrorText(figure.name, frame));
            return false;
        }
        if (!WriteTextFile(FrameFilePath(dir, figure, frame, timeStep), text.str(), beforeError,
                           staged))
            return false;
    }
    return true;
}
