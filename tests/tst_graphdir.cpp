// End-to-end: a failed run leaves the --graph-dir directory as it was, the
// pictures of the presets that were complete by then included. What a run
// that succeeds writes there is checked against the goldens in tst_goldens.
#include "SnapshotRun.h"

#include <QtTest>

using testsupport::Edit;
using testsupport::Edits;
using testsupport::edit;

class GraphDirTest : public QObject {
    Q_OBJECT

private slots:
    void failedRunWritesNoGraph_data();
    void failedRunWritesNoGraph();
};

void GraphDirTest::failedRunWritesNoGraph_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("out"); // @WORK@ stands for the work directory
    QTest::addColumn<int>("notices");
    QTest::addColumn<QByteArray>("standardError");

    const Edits oldPicture{edit(Edit::Write, QStringLiteral("graphs/crt-pvm.dot"), "digraph \"crt-pvm\" { old }\n")};
    // gba-lcd comes after the six CRT presets, whose pictures were complete by then.
    QTest::newRow("a preset fails")
        << oldPicture + Edits{edit(Edit::Remove, QStringLiteral("shaders/vulkan/components/gba-color.slang"))}
        << QStringLiteral("@WORK@/RenderGraphManifest.h") << 6
        << QByteArray("passbake: preset 'gba-lcd' pass 0 ('gba-color') has no shaders/vulkan/components source\n");
    QTest::newRow("the header cannot be written")
        << oldPicture << QStringLiteral("@WORK@/missing/RenderGraphManifest.h") << 9
        << QByteArray("passbake: failed to open '@WORK@/missing/RenderGraphManifest.h' for writing\n");
}

void GraphDirTest::failedRunWritesNoGraph()
{
    testsupport::RunCase run;
    QFETCH(Edits, edits);
    QFETCH(QString, out);
    QFETCH(int, notices);
    QFETCH(QByteArray, standardError);
    run.edits = edits;
    run.arguments = {QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/shaders"), QStringLiteral("--out"), out,
                     QStringLiteral("--graph-dir"), QStringLiteral("@WORK@/graphs")};
    run.status = 1;
    run.standardError = standardError;
    run.notices = notices;
    run.changes.insert(QStringLiteral("graphs/crt-pvm.dot"), "digraph \"crt-pvm\" { old }\n");
    testsupport::checkRun(run);
}

QTEST_GUILESS_MAIN(GraphDirTest)
#include "tst_graphdir.moc"
