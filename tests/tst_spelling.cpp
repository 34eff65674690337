#include "Spelling.h"

#include <QList>
#include <QSet>
#include <QTest>

using passbake::closestSpelling;

class TestSpelling : public QObject {
    Q_OBJECT

private slots:
    void closest_data();
    void closest();
    void nearestInAnyOrder_data();
    void nearestInAnyOrder();
};

// Distance decides first: the nearest candidate within maxEdits is offered,
// and none when another candidate is as near.
void TestSpelling::closest_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<int>("maxEdits");
    QTest::addColumn<QString>("expected");

    const QStringList ids = {QStringLiteral("wiggle"), QStringLiteral("smear")};
    QTest::newRow("one edit away") << QStringLiteral("smeer") << ids << 2 << QStringLiteral("smear");
    QTest::newRow("exactly maxEdits away") << QStringLiteral("wigl") << ids << 2 << QStringLiteral("wiggle");
    QTest::newRow("one edit beyond maxEdits") << QStringLiteral("wig") << ids << 2 << QString();
    QTest::newRow("a word that is a candidate") << QStringLiteral("smear") << ids << 2 << QString();
    QTest::newRow("two candidates as near")
        << QStringLiteral("smeer") << QStringList{QStringLiteral("smear"), QStringLiteral("sneer")} << 2 << QString();
}

void TestSpelling::closest()
{
    QFETCH(QString, word);
    QFETCH(QStringList, candidates);
    QFETCH(int, maxEdits);
    QFETCH(QString, expected);
    const QSet<QString> set(candidates.cbegin(), candidates.cend());
    QCOMPARE(closestSpelling(word, set, maxEdits), expected);
}

// A hash set hands its candidates out in an order the test cannot choose, so
// the word is made from the candidate at the given place of that order: one
// edit from it and two from each of the others, which tie. The nearest wins
// wherever it comes, after the tie included.
void TestSpelling::nearestInAnyOrder_data()
{
    QTest::addColumn<int>("place");

    QTest::newRow("before the tie") << 0;
    QTest::newRow("between the tying candidates") << 1;
    QTest::newRow("after the tie") << 2;
}

void TestSpelling::nearestInAnyOrder()
{
    QFETCH(int, place);
    const QSet<QString> candidates = {QStringLiteral("gamma_r"), QStringLiteral("gamma_g"), QStringLiteral("gamma_b")};
    const QList<QString> order(candidates.cbegin(), candidates.cend());
    const QString nearest = order.at(place);
    QCOMPARE(closestSpelling(nearest + QLatin1Char('x'), candidates, 2), nearest);
}

QTEST_APPLESS_MAIN(TestSpelling)

#include "tst_spelling.moc"
