/*
 * Fetches a SPIR-V module by file name, from the tables built into the program or else from a
 * directory, as 32-bit words. Either way the words then go through one walk over the instructions,
 * which rejects a malformed module and rewrites the language operand of OpSource in place. On
 * failure the error string is set and the words may hold leftover data.
 */
#include "Programs.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <iterator>

namespace {

// glslc -mfmt=c writes each program as a braced list of words.
const uint32_t kFullscreenVertex[] =
#include "fullscreen.vert.inc"
    ;
const uint32_t kHdrColorBoost[] =
#include "hdr-color-boost.frag.inc"
    ;

struct OwnProgram {
    const char *fileName;
    const uint32_t *words;
    size_t count;
};

const OwnProgram kOwnPrograms[] = {
    {"fullscreen.vert.spv", kFullscreenVertex, std::size(kFullscreenVertex)},
    {"hdr-color-boost.frag.spv", kHdrColorBoost, std::size(kHdrColorBoost)},
};

constexpr uint32_t kMagic = 0x07230203u;
constexpr size_t kHeaderWords = 5;
constexpr uint32_t kOpSource = 3;
constexpr uint32_t kSourceLanguageUnknown = 0;

// An empty file passes here with no words and is turned down by the header check in
// neutraliseSourceLanguage.
bool readWords(const QString &path, std::vector<uint32_t> *words, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() % 4 != 0) {
        *error = QStringLiteral("%1 is no SPIR-V module: %2 bytes, not whole words").arg(path).arg(bytes.size());
        return false;
    }
    words->resize(static_cast<size_t>(bytes.size()) / 4);
    std::memcpy(words->data(), bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

bool neutraliseSourceLanguage(const QString &name, std::vector<uint32_t> *words, QString *error)
{
    if (words->size() < kHeaderWords || (*words)[0] != kMagic) {
        *error = QStringLiteral("%1 is no SPIR-V module").arg(name);
        return false;
    }
    // An instruction's first word holds its length in words in the high half and its opcode in the
    // low half: 0x00030003 is a three-word OpSource, whose language is the next word.
    for (size_t at = kHeaderWords; at < words->size();) {
        const uint32_t count = (*words)[at] >> 16;
        // A zero count would keep the loop on the same word for good, and a count past the end
        // could put the operand write out of bounds.
        if (count == 0 || count > words->size() - at) {
            *error = QStringLiteral("%1: the instruction at word %2 has an unsound word count").arg(name).arg(at);
            return false;
        }
        if (((*words)[at] & 0xffffu) == kOpSource && count >= 2)
            (*words)[at + 1] = kSourceLanguageUnknown;
        at += count;
    }
    return true;
}

} // namespace

bool loadProgram(const QString &spirvDir, const QString &fileName, std::vector<uint32_t> *words, QString *error)
{
    words->clear();
    for (const OwnProgram &own : kOwnPrograms) {
        if (fileName == QLatin1String(own.fileName))
            words->assign(own.words, own.words + own.count);
    }
    // A built-in program wins over a file of the same name; words are still empty here only when
    // no name matched.
    if (words->empty() && !readWords(QDir(spirvDir).filePath(fileName), words, error))
        return false;
    return neutraliseSourceLanguage(fileName, words, error);
}
