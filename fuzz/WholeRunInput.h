#pragma once

#include "MemorySourceFiles.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The input format of the whole-run target: a shader tree as a run of
// records, each one byte naming a file (an index into treeFileNames(), taken
// modulo its size), one byte of form, two bytes of length (little-endian) and
// that many bytes. The form's low three bits: 0 the bytes as they are; 1 to 4
// the bytes, read as UTF-8, written in UTF-16 LE, UTF-16 BE, UTF-32 LE or
// UTF-32 BE behind a byte-order mark; 5 something unreadable at the path (a
// FIFO, a dangling link); 6 a directory. Form bit 3 appends the bytes to the
// file's earlier ones instead of replacing them. A file no record names does
// not exist; the shaders directory and its components directory always do.
namespace fuzzsupport {

// Every file the catalogue can read or test, relative to the shaders
// directory: each component's .slang and .frag source and each preset's .glslp.
const QStringList &treeFileNames();

// The tree the input stands for, under shadersDir, into files; the bytes of
// each readable file, by path, into contents.
void decodeTree(const std::uint8_t *data, std::size_t size, const QString &shadersDir,
                passbake::MemorySourceFiles &files, QHash<QString, QByteArray> &contents);

// The input that stands for the catalogue's files in the tree at shadersDir on
// disk, each as it is, in the order of treeFileNames(); a file of more than
// 65535 bytes takes several records.
QByteArray encodeTree(const QString &shadersDir);

} // namespace fuzzsupport
