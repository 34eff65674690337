#pragma once

#include <QByteArray>
#include <QString>

// SPIR-V modules for the tests, assembled from text with SPIRV-Tools.
namespace testsupport {

// The module's words in this machine's byte order; empty, with a warning,
// when the assembler refuses the text.
QByteArray assembledSpirv(const QString &text);

} // namespace testsupport
