// The explain panel's footer: the protect control over a protection list (no
// control for "/" and the home folder, "Protected" inside a protected folder
// with the folder shortened by "~", "Unprotect" on the folder itself, else
// "Protect"), the trailing control chosen by the facts (the review button in
// the danger tone for a destructive plan, its help beginning "Move to Trash"
// without an action, "Open Trash" for a path in the Trash unless the Trash
// page shows, the refusal's sentence otherwise), and the reveal title in the
// words of this system.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Explain/ExplainFooter.hpp"
#include "Features/Explain/ExplainSampleFacts.hpp"

namespace velmora::test {

namespace {

const std::string home = "/home/u";

ProtectionList listProtecting(const std::string& path) {
    ProtectionList list;
    (void)list.add(path, ProtectionKind::protected_, std::chrono::system_clock::time_point{}, home);
    return list;
}

ExplainFooter footerOf(const std::string& path, const ProtectionList& list = ProtectionList::empty(),
                       const std::optional<ExplainFacts>& facts = std::nullopt, bool trashSelected = false) {
    return ExplainFooter::describe(path, facts, list, home, trashSelected, PlatformWords::system());
}

}  // namespace

class ExplainFooterTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theProtectControl() {
        QVERIFY(footerOf("/").protect == ExplainFooter::Protect::none);
        QVERIFY(footerOf(home).protect == ExplainFooter::Protect::none);
        QVERIFY(footerOf(home + "/").protect == ExplainFooter::Protect::none);

        const auto plain = footerOf(home + "/Movies");
        QVERIFY(plain.protect == ExplainFooter::Protect::protect);
        QCOMPARE(plain.protectHelp, std::string("Never offer it for cleanup"));

        const auto list = listProtecting(home + "/Projects");
        QVERIFY(list.contains(home + "/Projects", ProtectionKind::protected_));
        const auto inside = footerOf(home + "/Projects/app/node_modules", list);
        QVERIFY(inside.protect == ExplainFooter::Protect::protectedInside);
        QCOMPARE(inside.protectHelp, std::string("Inside ~/Projects, which is protected"));

        // The folder itself, also given with a final "/": its own entry.
        for (const std::string& path : {home + "/Projects", home + "/Projects/"}) {
            const auto itself = footerOf(path, list);
            QVERIFY(itself.protect == ExplainFooter::Protect::unprotect);
            QCOMPARE(itself.protectHelp, std::string("Take it off your protected list"));
        }
    }

    void theTrailingControl() {
        QVERIFY(footerOf(home + "/x").trailing == ExplainFooter::Trailing::none);

        const auto destructive = footerOf(home + "/x", {}, plannedFacts(ReclaimSafety::destructive));
        QVERIFY(destructive.trailing == ExplainFooter::Trailing::review);
        QVERIFY(destructive.danger);
        const auto confirm = footerOf(home + "/x", {}, plannedFacts(ReclaimSafety::confirm));
        QVERIFY(confirm.trailing == ExplainFooter::Trailing::review);
        QVERIFY(!confirm.danger);

        const auto empty = footerOf(home + "/x", {}, plannedFacts(std::nullopt));
        QVERIFY(empty.trailing == ExplainFooter::Trailing::review);
        QCOMPARE(
            empty.trailingText,
            std::string("Move to Trash. Opens the reclaim preview; nothing moves until you confirm there."));

        const auto trash = footerOf(home + "/x", {}, refusedFacts(SingleItemRefusal::inTrash()));
        QVERIFY(trash.trailing == ExplainFooter::Trailing::openTrash);
        QCOMPARE(trash.trailingText, std::string("Already in the Trash."));
        const auto onTrashPage = footerOf(home + "/x", {}, refusedFacts(SingleItemRefusal::inTrash()), true);
        QVERIFY(onTrashPage.trailing == ExplainFooter::Trailing::message);
        QCOMPARE(onTrashPage.trailingText, std::string("Already in the Trash."));

        const auto noScan = footerOf(home + "/x", {}, refusedFacts(SingleItemRefusal::noScan()));
        QVERIFY(noScan.trailing == ExplainFooter::Trailing::message);
        QCOMPARE(noScan.trailingText, SingleItemRefusal::noScan().message());
    }

    void theRevealTitle() {
        QCOMPARE(footerOf("/").revealTitle, std::string("Reveal in the file manager"));
        QCOMPARE(
            ExplainFooter::describe("/", std::nullopt, {}, home, false, PlatformWords::macOS()).revealTitle,
            std::string("Reveal in Finder"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ExplainFooter", velmora::test::ExplainFooterTests)
#include "ExplainFooterTests.moc"
