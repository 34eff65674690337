// Draws every preset of the header it is built with and writes the final
// images: full size with --out, as goldens (the raw output's hash and a
// reduced preview) with --goldens, and a labelled sheet of the previews with
// --contact-sheet. One line per preset on standard output as it goes; the
// first preset that fails ends the run with its message and exit status 1.
#include "GpuDevice.h"
#include "ImageFiles.h"
#include "ManifestPresets.h"
#include "PresetRenderer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <utility>

namespace {

const char kUsage[] = "usage: passbake_renderer --spirv-dir DIR [--out DIR] [--goldens DIR] [--contact-sheet FILE]\n";

// An empty string stands for an option that was not given.
struct Options {
    QString spirvDir;
    QString outDir;
    QString goldensDir;
    QString contactSheet;
};

// Reads flag and value pairs; a repeated flag keeps its last value, and an unknown flag fails at
// once. Needs --spirv-dir and at least one of the three outputs.
bool readOptions(const QStringList &arguments, Options *options)
{
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        const QString &value = arguments[i + 1];
        if (arguments[i] == QLatin1String("--spirv-dir"))
            options->spirvDir = value;
        else if (arguments[i] == QLatin1String("--out"))
            options->outDir = value;
        else if (arguments[i] == QLatin1String("--goldens"))
            options->goldensDir = value;
        else if (arguments[i] == QLatin1String("--contact-sheet"))
            options->contactSheet = value;
        else
            return false;
    }
    // The program name plus whole pairs makes an odd count. With "--spirv-dir d --out" there are
    // four arguments: the loop reads one pair and stops, and this test catches the flag without a
    // value.
    return arguments.size() % 2 == 1 && !options->spirvDir.isEmpty()
        && !(options->outDir.isEmpty() && options->goldensDir.isEmpty() && options->contactSheet.isEmpty());
}

// Counts a short write as a failure, as well as a file that cannot be opened.
bool writeText(const QByteArray &text, const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

// Writes the full-size image under --out and the preview with its hash under --goldens, skipping
// whichever directory is empty. The hash is taken from the raw half floats rather than from the
// 8-bit or reduced picture, so it can tell apart results whose previews look alike.
bool writeResults(const Options &options, const QString &name, const RenderedImage &rendered, const QImage &image,
                  const QImage &preview, QString *error)
{
    if (!options.outDir.isEmpty() && !writePng(image, QDir(options.outDir).filePath(name + ".png"), error))
        return false;
    if (options.goldensDir.isEmpty())
        return true;
    const QDir goldens(options.goldensDir);
    return writePng(preview, goldens.filePath(name + ".png"), error)
        && writeText(rawHash(rendered) + '\n', goldens.filePath(name + ".sha256"), error);
}

// Returns false so that a caller can report and leave in one statement.
bool fail(const QString &message)
{
    std::fprintf(stderr, "passbake_renderer: %s\n", message.toLocal8Bit().constData());
    return false;
}

// Sets up the presets and the device once, then renders, checks and writes one preset at a time.
// Files written before a failure stay on disk, but the contact sheets come only after every preset
// has passed.
bool run(const Options &options)
{
    std::vector<RenderPreset> presets;
    QString error;
    if (!loadManifestPresets(&presets, &error))
        return fail(error);
    // Declared before the loop, so the device outlives everything that is rendered with it.
    GpuDevice gpu;
    DeviceFailure failure;
    if (!createDevice(&gpu, &failure))
        return fail(failure.message);
    std::printf("device: %s\n", deviceDescription(gpu).toLocal8Bit().constData());

    QList<QImage> previews;
    QList<QImage> thumbnails;
    QStringList names;
    for (const RenderPreset &preset : presets) {
        RenderedImage rendered;
        if (!renderPreset(handlesOf(gpu), options.spirvDir, preset, &rendered, &error))
            return fail(error);
        // Taking the messages out empties the log, so that the next preset answers only for its
        // own. Messages already logged while the device was made count against the first preset.
        const QStringList messages = std::exchange(gpu.log->messages, {});
        if (!messages.isEmpty()) {
            return fail(QStringLiteral("preset '%1': %2 validation message(s):\n%3")
                            .arg(preset.name)
                            .arg(messages.size())
                            .arg(messages.join(QLatin1Char('\n'))));
        }
        const QImage image = toImage(rendered);
        const QImage preview = previewOf(image);
        if (!writeResults(options, preset.name, rendered, image, preview, &error))
            return fail(error);
        std::printf("%s: %dx%d, %d passes, sha256 %s\n", preset.name.toLocal8Bit().constData(), rendered.width,
                    rendered.height, int(preset.passes.size()), rawHash(rendered).constData());
        // Standard output is usually block-buffered when it goes to a file or pipe; the flush lets
        // each line show as its preset finishes.
        std::fflush(stdout);
        // The three lists grow together, so that an index means the same preset in the pictures
        // and in the names.
        previews.append(preview);
        thumbnails.append(thumbnailOf(image));
        names.append(preset.name);
    }
    // The sheet in the --out directory is built from the previews, while the one named by
    // --contact-sheet is built from the thumbnails.
    if (!options.outDir.isEmpty()
        && !writePng(contactSheet(previews, names), QDir(options.outDir).filePath("contact-sheet.png"), &error))
        return fail(error);
    if (!options.contactSheet.isEmpty() && !writePng(contactSheet(thumbnails, names), options.contactSheet, &error))
        return fail(error);
    // Catches messages logged since the last preset's check, which the loop no longer sees.
    if (!gpu.log->messages.isEmpty())
        return fail(QStringLiteral("validation: %1").arg(gpu.log->messages.join(QLatin1Char('\n'))));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Headless: the contact sheet's labels need fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to come after the variable is set, since Qt picks its platform plugin in this
    // constructor, and before arguments() is called below, which needs an application object.
    QGuiApplication application(argc, argv);
    Options options;
    if (!readOptions(QCoreApplication::arguments(), &options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Status 1 is a failed run; 2, above, is a command line that could not be used.
    return run(options) ? 0 : 1;
}
