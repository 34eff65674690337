/*
 * Turns SPIR-V assembly text into module bytes for the tests, using a SPIRV-Tools context that
 * lives for one call.
 */
#include "SpirvAssembly.h"

#include <QtGlobal>

#include <spirv-tools/libspirv.h>

namespace testsupport {

QByteArray assembledSpirv(const QString &text)
{
    const QByteArray source = text.toUtf8();
    spv_context context = spvContextCreate(SPV_ENV_UNIVERSAL_1_6);
    spv_binary binary = nullptr;
    spv_diagnostic diagnostic = nullptr;
    const spv_result_t result = spvTextToBinary(context, source.constData(), std::size_t(source.size()), &binary,
                                                &diagnostic);
    QByteArray bytes;
    // The words are copied out because the binary that owns them is destroyed below; a word is 4
    // bytes, so 5 words give 20.
    if (result == SPV_SUCCESS)
        bytes = QByteArray(reinterpret_cast<const char *>(binary->code), qsizetype(binary->wordCount * 4));
    else
        qWarning("assembly refused: %s", diagnostic ? diagnostic->error : "");
    spvBinaryDestroy(binary);
    spvDiagnosticDestroy(diagnostic);
    spvContextDestroy(context);
    return bytes;
}

} // namespace testsupport
