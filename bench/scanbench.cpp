// The two scans the tool runs, each over one large file, next to bare loops
// that only read the same file's lines: through QTextStream in text mode, the
// plain way to read lines with Qt, and through SourceLineReader, which the
// scans use.
//
// Usage: passbake_scanbench [benchmark options] <component.slang> <sample.glslp>
// The sample .glslp is padded to the size of the component source with copies
// of its lines; its parameters line is written once, last.

#include "ComponentSourceScan.h"
#include "LegacyPresetFile.h"
#include "Platform.h"
#include "SourceLines.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

passbake::platform::SystemFiles systemFiles;
passbake::DiskSourceFiles disk(systemFiles);

qsizetype textStreamLines(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    QTextStream in(&file);
    QString line;
    qsizetype count = 0;
    while (in.readLineInto(&line))
        ++count;
    return count;
}

qsizetype sourceReaderLines(const QString &path)
{
    passbake::SourceLineReader reader(disk.open(path));
    QStringView line;
    qsizetype count = 0;
    while (reader.readLine(line))
        ++count;
    return count;
}

template <typename Scan>
void registerScan(const std::string &name, const QString &path, Scan scan)
{
    const qint64 size = QFileInfo(path).size();
    benchmark::RegisterBenchmark(name.c_str(), [path, scan, size](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(scan(path));
        state.SetBytesProcessed(state.iterations() * size);
    })->Unit(benchmark::kMillisecond);
}

passbake::ComponentSourceFacts componentFacts(const QString &path)
{
    passbake::ComponentSourceFacts facts;
    if (!passbake::scanComponentSource(disk, path, facts))
        std::abort();
    return facts;
}

passbake::LegacyPresetFacts legacyFacts(const QString &path)
{
    passbake::LegacyPresetFacts facts;
    if (!passbake::readLegacyPresetFile(disk, path, facts))
        std::abort();
    return facts;
}

bool writePaddedPreset(const QString &samplePath, qint64 targetSize, const QString &outPath)
{
    QFile sample(samplePath);
    QFile out(outPath);
    if (!sample.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    QByteArray body;
    QByteArray parametersLine;
    for (const QByteArray &line : sample.readAll().split('\n')) {
        if (line.trimmed().startsWith("parameters"))
            parametersLine = line + '\n';
        else
            body += line + '\n';
    }
    QByteArray content;
    content.reserve(targetSize);
    while (content.size() + body.size() + parametersLine.size() <= targetSize)
        content += body;
    content += parametersLine;
    return out.write(content) == content.size();
}

void registerAll(const QString &slang, const QString &glslp)
{
    registerScan("slang/read QTextStream", slang, textStreamLines);
    registerScan("slang/read SourceLineReader", slang, sourceReaderLines);
    registerScan("slang/scanComponentSource", slang, componentFacts);
    registerScan("glslp/read QTextStream", glslp, textStreamLines);
    registerScan("glslp/read SourceLineReader", glslp, sourceReaderLines);
    registerScan("glslp/readLegacyPresetFile", glslp, legacyFacts);
}

} // namespace

int main(int argc, char *argv[])
{
    // Patterns are matched as the tool matches them, without JIT compilation
    // unless QT_ENABLE_REGEXP_JIT says otherwise.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::fputs("usage: passbake_scanbench [benchmark options] <component.slang> <sample.glslp>\n", stderr);
        return 2;
    }
    const QString slang = QString::fromLocal8Bit(argv[1]);
    const QTemporaryDir dir;
    const QString glslp = dir.filePath(QStringLiteral("padded.glslp"));
    if (!dir.isValid() || !writePaddedPreset(QString::fromLocal8Bit(argv[2]), QFileInfo(slang).size(), glslp)) {
        std::fputs("passbake_scanbench: cannot write the padded preset file\n", stderr);
        return 1;
    }
    registerAll(slang, glslp);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
