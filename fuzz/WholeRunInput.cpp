/*
 * Turns fuzz input into a shader tree held in memory, and a tree on disk back into such input.
 * Both directions share one sorted list of file names, built once from the preset catalogue, since
 * a record names its file only by its index there. Decoding replays the records in order, so a
 * later record for a path replaces, extends or removes what earlier ones put there. Encoding
 * writes only unconverted pieces, which decode to the same bytes.
 */
#include "WholeRunInput.h"

#include "FirstPartyPresets.h"
#include "ShaderTree.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>

namespace fuzzsupport {

namespace {

constexpr int kFormMask = 7;
constexpr int kAppend = 8;
constexpr int kUnreadable = 5;
constexpr int kDirectory = 6;
constexpr qsizetype kLargestRecord = 65535;

QStringList catalogueFileNames()
{
    QSet<QString> names;
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets) {
        for (int p = 0; p < preset.passCount; ++p) {
            const QString component = QString::fromLatin1(preset.passes[p].component);
            names.insert(QStringLiteral("vulkan/components/%1.slang").arg(component));
            names.insert(QStringLiteral("vulkan/components/%1.frag").arg(component));
        }
        names.insert(QString::fromLatin1(preset.name) + QStringLiteral(".glslp"));
    }
    // A QSet's iteration order can change between runs; sorting keeps a stored index pointing at
    // the same file.
    QStringList sorted(names.cbegin(), names.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QByteArray encoded(const QByteArray &utf8, int form)
{
    static const char *const kEncodings[] = {"UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"};
    // The form must be 1 to 4 here, which decodeTree checks before calling.
    QStringEncoder encoder(kEncodings[form - 1], QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(utf8));
}

} // namespace

const QStringList &treeFileNames()
{
    static const QStringList kNames = catalogueFileNames();
    return kNames;
}

void decodeTree(const std::uint8_t *data, std::size_t size, const QString &shadersDir,
                passbake::MemorySourceFiles &files, QHash<QString, QByteArray> &contents)
{
    const QDir root(shadersDir);
    files.addDirectory(shadersDir);
    files.addDirectory(passbake::componentsDirectory(shadersDir));
    contents.clear();
    std::size_t at = 0;
    while (at + 4 <= size) {
        const QString path = root.filePath(treeFileNames().at(data[at] % treeFileNames().size()));
        const int form = data[at + 1];
        // A length beyond the end of the input is cut to what is left: with 10 bytes in all, a
        // first record claiming 300 gets 6.
        const std::size_t length = qMin<std::size_t>(data[at + 2] | (data[at + 3] << 8), size - at - 4);
        const QByteArray bytes(reinterpret_cast<const char *>(data + at + 4), static_cast<qsizetype>(length));
        at += 4 + length;
        const int kind = form & kFormMask;
        if (kind == kUnreadable || kind == kDirectory) {
            // Dropping the earlier bytes means a later appending record starts from nothing.
            contents.remove(path);
            kind == kDirectory ? files.addDirectory(path) : files.addUnreadable(path);
            continue;
        }
        const QByteArray text = kind >= 1 && kind <= 4 ? encoded(bytes, kind) : bytes;
        contents[path] = (form & kAppend) ? contents.value(path) + text : text;
        files.addFile(path, contents.value(path));
    }
}

QByteArray encodeTree(const QString &shadersDir)
{
    QByteArray input;
    for (qsizetype index = 0; index < treeFileNames().size(); ++index) {
        QFile file(QDir(shadersDir).filePath(treeFileNames().at(index)));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // The test for 0 gives an empty file one record of length 0, so it still exists after
        // decoding. A file of 70000 bytes becomes records of 65535 and 4465 bytes, the second one
        // appending.
        for (qsizetype from = 0; from == 0 || from < bytes.size(); from += kLargestRecord) {
            const QByteArray piece = bytes.mid(from, kLargestRecord);
            input += char(index);
            input += char(from == 0 ? 0 : kAppend);
            input += char(piece.size() & 0xff);
            input += char(piece.size() >> 8);
            input += piece;
        }
    }
    return input;
}

} // namespace fuzzsupport
