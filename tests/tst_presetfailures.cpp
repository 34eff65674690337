// End-to-end: one broken preset fails the whole run with its one message, and
// the header already at the output path stays as it was, as does everything
// else in the work directory. Each row copies the sample tree and breaks one file.
#include "SnapshotRun.h"

#include <QStringList>
#include <QtTest>

using testsupport::Edit;
using testsupport::Edits;
using testsupport::edit;

namespace {

// Gives each id a line of its own, the last one ended too: {"mask_pitch", "mask_strength"} becomes
// "//! param mask_pitch\n//! param mask_strength\n". An empty list gives empty text.
QByteArray paramDirectives(const QStringList &ids)
{
    QByteArray lines;
    for (const QString &id : ids)
        lines += "//! param " + id.toUtf8() + "\n";
    return lines;
}

// The text appended on a line of its own.
Edit appended(const QString &file, const QByteArray &text)
{
    // The leading newline keeps a directive from being glued to the last line of a file that does
    // not end in a line break.
    return edit(Edit::Append, file, "\n" + text);
}

} // namespace

// Qt Test pairs the two slots by name and calls failingPreset() once for each row that
// failingPreset_data() adds.
class PresetFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void failingPreset_data();
    void failingPreset();
};

void PresetFailuresTest::failingPreset_data()
{
    // Column names and types have to match the QFETCH lines in failingPreset(), since the lookup
    // happens at run time.
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QByteArray>("standardError"); // @WORK@ stands for the work directory
    // Shows how far the run got before it stopped: rows failing in crt-pvm expect 0 notices, the
    // gba-lcd row 6, and those failing in rewind or no-pixels 9.
    QTest::addColumn<int>("noticesBefore");

    const QString components = QStringLiteral("shaders/vulkan/components/");
    QTest::newRow("component source missing")
        << Edits{edit(Edit::Remove, components + "gba-color.slang")}
        << QByteArray("passbake: preset 'gba-lcd' pass 0 ('gba-color') has no shaders/vulkan/components source\n")
        << 6;
    // Pass 0 has no pass before it, so an alias named here cannot be found, even if a later pass
    // carries it.
    QTest::newRow("input names no earlier alias")
        << Edits{appended(components + "crt-linearize.slang", "//! input CRT_BLOOM\n")}
        << QByteArray("passbake: preset 'crt-pvm' pass 0 ('crt-linearize') declares //! input CRT_BLOOM but no "
                      "earlier pass carries that alias (@WORK@/shaders/vulkan/components/crt-linearize.slang)\n")
        << 0;
    QTest::newRow("too many sampled inputs")
        << Edits{appended(components + "crt-screen.slang",
                          "//! input CRT_LINEARIZED\n//! input CRT_ABL\n//! input CRT_DRIVE\n//! input CRT_OPTICAL\n"
                          "//! input CRT_ENVELOPE\n//! input CRT_BEAM\n//! input CRT_SCANLINE\n//! input CRT_HALATION\n"
                          "//! input CRT_BLOOM\n")}
        << QByteArray("passbake: preset 'crt-pvm' pass 16 ('crt-screen') exceeds MaxSampledInputsPerPass\n") << 0;
    QTest::newRow("parameter without metadata")
        << Edits{appended(components + "rewind.slang", "//! param no_such_parameter\n")}
        << QByteArray("passbake: rewind pass 0 declares parameter 'no_such_parameter' without metadata\n") << 9;
    // Sixteen directives go in with one append; the expected message names the limit and the pass,
    // not a parameter.
    QTest::newRow("too many parameters")
        << Edits{appended(components + "crt-drive.slang",
                          paramDirectives({"beam_min", "beam_max", "rgb_beam", "raster_lines", "raster_offset",
                                           "raster_interlace", "conv_rx", "conv_ry", "conv_bx", "conv_by",
                                           "barrel_distortion", "corner_radius", "overscan", "vignette_strength",
                                           "mask_pitch", "mask_strength"}))}
        << QByteArray("passbake: preset 'crt-pvm' pass 4 ('crt-drive') exceeds MaxParamFloatsPerPass\n") << 0;
    // The line lands at file scope and its value goes nowhere, yet the row expects the read to
    // count. With 0 slots declared, index 14 is out of range.
    QTest::newRow("code reads an undeclared slot")
        << Edits{appended(components + "stock.slang", "float unused = pc.params[14];\n")}
        << QByteArray("passbake: preset 'no-pixels' pass 0: code reads pc.params[14] but its own //! param "
                      "directives only declare 0 slot(s) (@WORK@/shaders/vulkan/components/stock.slang)\n")
        << 9;
    QTest::newRow("invalid graph")
        << Edits{appended(components + "crt-phosphor-tile.slang", "//! input CRT_BEAM\n")}
        << QByteArray("passbake: preset 'crt-pvm' produced an invalid VulkanRenderGraph\n") << 0;
    // Only the case of one letter differs, tapeSpeed against tapespeed, so ids have to be compared
    // case-sensitively. The message prints both lists sorted, which is why the file's order,
    // wiggle first, does not show in it.
    QTest::newRow("drift against the legacy parameter list")
        << Edits{edit(Edit::Write, QStringLiteral("shaders/rewind.glslp"),
                      "parameters = \"wiggle;smear;noiseAmount;lineNoise;tapespeed\"\n")}
        << QByteArray("passbake: preset 'rewind' ownParams union {lineNoise;noiseAmount;smear;tapeSpeed;wiggle} "
                      "does not match its .glslp parameters= list {lineNoise;noiseAmount;smear;tapespeed;wiggle}\n")
        << 9;
}

void PresetFailuresTest::failingPreset()
{
    testsupport::RunCase run;
    QFETCH(Edits, edits);
    QFETCH(QByteArray, standardError);
    QFETCH(int, noticesBefore);
    run.edits = edits;
    // The output path is that of the earlier header, so a failing run that wrote its result anyway
    // would change the very file whose content is expected below.
    run.arguments = {QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/shaders"), QStringLiteral("--out"),
                     QStringLiteral("@WORK@/") + testsupport::kPreviousHeaderPath};
    run.status = 1;
    run.standardError = standardError;
    run.notices = noticesBefore;
    run.changes.insert(testsupport::kPreviousHeaderPath, testsupport::kPreviousHeader);
    testsupport::checkRun(run);
}

QTEST_GUILESS_MAIN(PresetFailuresTest)
#include "tst_presetfailures.moc"
