#include "reading/AheadBound.h"
#include "reading/WalkOrder.h"

#include <QTest>

using namespace reading;

// How far readers may run ahead of the walk, without any thread: the
// counts the readers and the walk keep, and the decisions taken from them.
class TestAheadBound : public QObject
{
    Q_OBJECT

private slots:
    // At the bound claims stop until the walk has taken a quarter; one claim
    // for the folder the walk waits for goes through, once.
    void claimsStopAtTheBoundUntilAQuarterIsTaken()
    {
        AheadBound bound;
        bool forTheWalk = false;
        for (int folder = 0; folder < AheadBound::maxFolders; ++folder) {
            QVERIFY(bound.mayClaim(forTheWalk));
            bound.handedOver(1);
        }
        QVERIFY(!bound.mayClaim(forTheWalk));
        QVERIFY(bound.waitingForRoom());
        forTheWalk = true;
        QVERIFY(bound.mayClaim(forTheWalk));
        QVERIFY(!forTheWalk);
        QVERIFY(!bound.mayClaim(forTheWalk));

        bound.taken(1);
        QVERIFY(!bound.roomAgain());
        QVERIFY(!bound.mayClaim(forTheWalk)); // below the bound, but not by a quarter
        for (int folder = 1; folder < AheadBound::maxFolders / 4 + 1; ++folder)
            bound.taken(1);
        QVERIFY(bound.roomAgain());
        QVERIFY(bound.mayClaim(forTheWalk));
        QVERIFY(!bound.waitingForRoom());
    }

    void namesCountAsFoldersDo()
    {
        AheadBound bound;
        bool forTheWalk = false;
        bound.handedOver(AheadBound::maxNames);
        QVERIFY(!bound.mayClaim(forTheWalk));
        bound.taken(AheadBound::maxNames);
        QVERIFY(bound.mayClaim(forTheWalk));
    }

    // The walk waits for a folder nobody claimed: the readers catch up
    // under twice the bound, until what is held is half of it.
    void catchingUpDoublesTheBoundUntilHalfIsLeft()
    {
        AheadBound bound;
        bool forTheWalk = false;
        for (int folder = 0; folder < AheadBound::maxFolders; ++folder)
            bound.handedOver(1);
        QVERIFY(!bound.mayClaim(forTheWalk));
        bound.walkWaitsForUnclaimed();
        for (int folder = 0; folder < AheadBound::maxFolders / 2; ++folder)
            bound.taken(1);
        QVERIFY(bound.mayClaim(forTheWalk)); // caught up: back to the bound
        for (int folder = 0; folder < AheadBound::maxFolders / 2; ++folder)
            bound.handedOver(1);
        QVERIFY(!bound.mayClaim(forTheWalk));

        bound.walkWaitsForUnclaimed();
        for (int folder = AheadBound::maxFolders; folder < 2 * AheadBound::maxFolders; ++folder) {
            QVERIFY(bound.mayClaim(forTheWalk));
            bound.handedOver(1);
        }
        QVERIFY(!bound.mayClaim(forTheWalk));
    }

    // Reads of folders of many names: within the bound all read on; past
    // it only the one the walk enters first, so a folder larger than the
    // bound is still read whole.
    void pastTheBoundOnlyTheFirstInTheWalkReadsOn()
    {
        // Places are told apart as the walk's are, by the parents they share.
        const auto root = std::make_shared<const walk_order::Place>(walk_order::Place{nullptr, 0, 0});
        const auto first = std::make_shared<const walk_order::Place>(walk_order::Place{root, 0, 1});
        const walk_order::Place &enteredFirst = *first;
        const walk_order::Place enteredLater{root, 1, 1};
        const walk_order::Place belowTheFirst{first, 0, 2};
        AheadBound bound;
        const qsizetype half = AheadBound::maxNames / 2;
        const std::vector<AheadBound::Reading> within{{&enteredFirst, half}, {&enteredLater, half}};
        for (const AheadBound::Reading &read : within)
            QVERIFY(bound.mayReadOn(read, within));
        const std::vector<AheadBound::Reading> past{{&enteredLater, half}, {&belowTheFirst, half}, {&enteredFirst, 1}};
        QVERIFY(bound.mayReadOn(past[2], past));
        QVERIFY(!bound.mayReadOn(past[0], past));
        QVERIFY(!bound.mayReadOn(past[1], past));
        bound.handedOver(AheadBound::maxNames);
        const std::vector<AheadBound::Reading> alone{{&enteredLater, 1}};
        QVERIFY(bound.mayReadOn(alone[0], alone));
    }
};

QTEST_MAIN(TestAheadBound)
#include "tst_aheadbound.moc"
