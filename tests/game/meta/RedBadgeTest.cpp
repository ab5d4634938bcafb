/*
 * Exercises the red badge forest: badges form trees through `Parent`, and a change to one badge
 * relights and recounts the badges above it. Each test builds a small tree with the fixture's
 * `Make`, lights, clears, moves or destroys badges, and then reads their state, dot and count
 * text. The forest is held in static state in `RedBadgeManager`, so the fixture resets it around
 * each test. Parents are normally made before their children, because a badge registers on
 * activation and joins its parent only if that parent is already registered.
 */
#include "game/meta/RedBadgeComponent.h"
#include "game/meta/RedBadgeManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Object;

class RedBadgeForest : public EngineFixture {
protected:
    // The engine comes up first, then the static forest is emptied, so each test starts with no
    // roots.
    void SetUp() override {
        EngineFixture::SetUp();
        RedBadgeManager::ResetForTests();
    }
    // The forest is reset after the engine teardown, so changes that teardown makes to it are
    // wiped as well.
    void TearDown() override {
        EngineFixture::TearDown();
        RedBadgeManager::ResetForTests();
    }

    // A badge with its dot object and a count text, created (and so registered) under `parent`.
    RedBadgeComponent* Make(const std::string& name, RedBadgeComponent* parent, bool withNumber = true) {
        // The object stays inactive while its fields are filled in. On an active object the badge
        // would register as soon as it is added, before `Parent` and `Number` are set, and would
        // end up a root.
        Object* root = Object::Create(name);
        root->SetActive(false);
        auto* badge = root->AddComponent<RedBadgeComponent>();
        Object* dot = Object::Create(name + " dot", root->transform());
        // The dot starts hidden, so `Shown` turns true only once the badge has lit it.
        dot->SetActive(false);
        badge->RedBadgeObject = dot;
        // The count text sits under the dot, so hiding the dot hides the number too without
        // touching the text.
        if (withNumber) badge->Number = Object::Create(name + " count", dot->transform())->AddComponent<engine::Text>();
        badge->Parent = parent;
        // Activation registers the badge, so every field must be set by now.
        root->SetActive(true);
        return badge;
    }

    // Returns a marker when there is no count text, which keeps that case apart from a text that
    // is still empty.
    static std::string Count(const RedBadgeComponent* b) { return b->Number ? b->Number->text : "<none>"; }
    // Reads the dot's own flag, whatever the state of the objects above it. The badge must have a
    // dot, since the pointer is not checked.
    static bool Shown(const RedBadgeComponent* b) { return b->RedBadgeObject->activeSelf(); }
};

// A parent's count is the number of its lit direct children. Here it goes 1, 2, 1, and when the
// last child is cleared the parent goes dark.
TEST_F(RedBadgeForest, ParentShowsItsLitDirectChildren) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* a = Make("A", home);
    RedBadgeComponent* b = Make("B", home);

    a->SetRedBadge(true);
    EXPECT_TRUE(home->GetRedBadged());
    EXPECT_TRUE(Shown(home));
    EXPECT_EQ(Count(home), "1");
    b->SetRedBadge(true);
    EXPECT_EQ(Count(home), "2");
    a->SetRedBadge(false);
    EXPECT_TRUE(home->GetRedBadged());
    EXPECT_EQ(Count(home), "1");
    b->SetRedBadge(false);
    EXPECT_FALSE(home->GetRedBadged());
    EXPECT_FALSE(Shown(home));
    EXPECT_EQ(Count(home), "1");  // a hidden dot keeps its old text
    EXPECT_EQ(Count(a), "");      // a badge set directly never writes its own count
}

TEST_F(RedBadgeForest, CountsUseGroupedWholeNumbers) {
    RedBadgeComponent* badge = Make("H", nullptr);
    badge->InternalSetRedBadge(true, 1234);
    EXPECT_EQ(Count(badge), "1,234");
    // A count of zero leaves the text as it was, so the earlier "1,234" is still there.
    badge->InternalSetRedBadge(true, 0);
    EXPECT_EQ(Count(badge), "1,234");
}

TEST_F(RedBadgeForest, DeepChainCarriesAChangeToTheRoot) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* menu = Make("M", home);
    RedBadgeComponent* thumb = Make("T", menu);
    // T lights M, and M, now lit, lights H. Clearing T leaves M with no lit child, so the same
    // path runs in reverse.
    thumb->SetRedBadge(true);
    EXPECT_TRUE(menu->GetRedBadged());
    EXPECT_TRUE(home->GetRedBadged());
    thumb->SetRedBadge(false);
    EXPECT_FALSE(menu->GetRedBadged());
    EXPECT_FALSE(home->GetRedBadged());
}

TEST_F(RedBadgeForest, DirectClearWinsOverLitChildren) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* a = Make("A", home);
    a->SetRedBadge(true);
    // Setting a badge directly does not look at its children, so home goes dark while its child A
    // stays lit. A badge's state is therefore not always what its children would give.
    home->SetRedBadge(false);
    EXPECT_FALSE(home->GetRedBadged());
    EXPECT_TRUE(a->GetRedBadged());
}

TEST_F(RedBadgeForest, ChildCreatedFirstWaitsAsRootAndIsAdopted) {
    // Built by hand instead of with `Make`, which would activate the menu badge at once. The
    // thumbnails have to name a parent that is not registered yet.
    Object* menuObject = Object::Create("M");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<RedBadgeComponent>();
    menu->RedBadgeObject = Object::Create("M dot", menuObject->transform());
    menu->Number = Object::Create("M count", menuObject->transform())->AddComponent<engine::Text>();

    RedBadgeComponent* t1 = Make("T1", menu);
    RedBadgeComponent* t2 = Make("T2", menu);
    t1->SetRedBadge(true);  // parent not registered: lights only the thumbnail
    t2->SetRedBadge(true);
    EXPECT_FALSE(menu->GetRedBadged());
    // Both thumbnails wait as roots, in the order they registered, and adoption keeps that order
    // in `children`.
    EXPECT_EQ(RedBadgeManager::redBadgeTree, (std::vector<RedBadgeComponent*>{t1, t2}));

    menuObject->SetActive(true);  // the menu badge registers and adopts both
    EXPECT_EQ(RedBadgeManager::redBadgeTree, std::vector<RedBadgeComponent*>{menu});
    EXPECT_EQ(menu->children, (std::vector<RedBadgeComponent*>{t1, t2}));
    EXPECT_TRUE(menu->GetRedBadged());
    // Adoption also recounts: both thumbnails were lit before the menu registered, so it comes up
    // lit with a count of 2.
    EXPECT_EQ(Count(menu), "2");

    // Registering again changes nothing.
    RedBadgeManager::Register(menu);
    EXPECT_EQ(menu->children.size(), 2u);
    EXPECT_EQ(RedBadgeManager::redBadgeTree.size(), 1u);
}

TEST_F(RedBadgeForest, LitBadgeRegisteringUnderALitChainUpdatesTheAncestors) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* menu = Make("M", home);
    RedBadgeComponent* t1 = Make("T1", menu);
    t1->SetRedBadge(true);

    // A thumbnail made from a lit template comes up lit and counts at once.
    RedBadgeComponent* t2 = engine::Instantiate(*t1);
    ASSERT_NE(t2, nullptr);
    EXPECT_FALSE(t2->GetRedBadged());  // copies start unlit
    t2->SetRedBadge(true);
    EXPECT_EQ(Count(menu), "2");
    // The parent lies outside the copied object, so the copy refers to the same menu badge. The
    // count text lies inside it, so the copy gets a text of its own.
    EXPECT_EQ(t2->Parent.Get(), menu);
    EXPECT_NE(t2->Number.Get(), t1->Number.Get());  // its own count text
    EXPECT_EQ(menu->children.size(), 2u);
}

TEST_F(RedBadgeForest, DestroyingALeafRecountsItsParent) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* a = Make("A", home);
    RedBadgeComponent* b = Make("B", home);
    RedBadgeComponent* c = Make("C", home);
    a->SetRedBadge(true);
    b->SetRedBadge(true);
    EXPECT_EQ(Count(home), "2");

    // Immediate destruction takes the badge out of the tree before the next line, so the recount
    // can be checked without running a frame.
    engine::DestroyImmediate(a->gameObject());
    EXPECT_TRUE(home->GetRedBadged());
    EXPECT_EQ(Count(home), "1");
    // The remaining children keep their order, and the unlit C stays a child although it does not
    // count.
    EXPECT_EQ(home->children, (std::vector<RedBadgeComponent*>{b, c}));
    c->SetRedBadge(true);
    EXPECT_EQ(Count(home), "2");
}

TEST_F(RedBadgeForest, DestroyingAMiddleBadgeMovesItsChildrenUp) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* other = Make("O", home);
    RedBadgeComponent* middle = Make("M", home);
    RedBadgeComponent* x = Make("X", middle);
    RedBadgeComponent* y = Make("Y", middle);
    x->SetRedBadge(true);
    y->SetRedBadge(true);
    other->SetRedBadge(false);
    // Only direct children count. X and Y are both lit, but they sit below M, so home sees one lit
    // child.
    EXPECT_EQ(Count(home), "1");

    engine::DestroyImmediate(middle->gameObject());
    // The orphans join the end of the grandparent's list in their old order. Home's count rises
    // from 1 to 2, because X and Y now count one by one where M counted once for both.
    EXPECT_EQ(home->children, (std::vector<RedBadgeComponent*>{other, x, y}));
    EXPECT_EQ(x->Parent.Get(), home);
    EXPECT_EQ(Count(home), "2");
    x->SetRedBadge(false);
    EXPECT_EQ(Count(home), "1");
}

// With no grandparent to take them, the children of a destroyed root become roots themselves and
// their `Parent` is cleared, so no link to the destroyed badge remains.
TEST_F(RedBadgeForest, DestroyingARootMakesItsChildrenRoots) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* a = Make("A", home);
    engine::DestroyImmediate(home->gameObject());
    EXPECT_EQ(RedBadgeManager::redBadgeTree, std::vector<RedBadgeComponent*>{a});
    EXPECT_EQ(a->Parent.Get(), nullptr);
    a->SetRedBadge(true);  // nothing above it any more
    EXPECT_TRUE(a->GetRedBadged());
}

TEST_F(RedBadgeForest, ClearingAfterALeafLeavesReachesTheRoot) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* menu = Make("M", home);
    RedBadgeComponent* leaf = Make("L", menu);
    leaf->SetRedBadge(true);
    // Removing the only lit leaf must act like clearing it: M loses its last lit child and goes
    // dark, and that change has to travel on to H.
    engine::DestroyImmediate(leaf->gameObject());
    EXPECT_FALSE(menu->GetRedBadged());
    EXPECT_FALSE(home->GetRedBadged());
}

TEST_F(RedBadgeForest, BadgeWithoutCountTextIsOnlyShownOrHidden) {
    RedBadgeComponent* home = Make("H", nullptr, false);
    RedBadgeComponent* a = Make("A", home);
    // `updateNumber` follows from whether the badge had a count text when it was set up. Home was
    // made without one, so lighting it only toggles the dot.
    EXPECT_FALSE(home->updateNumber);
    EXPECT_TRUE(a->updateNumber);
    a->SetRedBadge(true);
    EXPECT_TRUE(Shown(home));
    a->SetRedBadge(false);
    EXPECT_FALSE(Shown(home));

    // No dot object at all: only the state changes.
    a->RedBadgeObject = nullptr;
    a->SetRedBadge(true);
    EXPECT_TRUE(a->GetRedBadged());
}

TEST_F(RedBadgeForest, MovingABadgeKeepsItsSubtreeAndRecountsBothParents) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* first = Make("P1", home);
    RedBadgeComponent* second = Make("P2", home);
    RedBadgeComponent* moving = Make("M", first);
    RedBadgeComponent* leaf = Make("L", moving);
    leaf->SetRedBadge(true);
    ASSERT_TRUE(first->GetRedBadged());

    // The lit leaf travels with M, so P1 drops to no lit children and P2 gains one. Home still
    // counts 1, now because of P2 instead of P1.
    moving->SetParentAndUpdateTree(second);
    EXPECT_FALSE(first->GetRedBadged());
    EXPECT_TRUE(second->GetRedBadged());
    EXPECT_EQ(second->children, std::vector<RedBadgeComponent*>{moving});
    EXPECT_EQ(leaf->Parent.Get(), moving);
    EXPECT_EQ(Count(home), "1");

    leaf->SetRedBadge(false);  // still carried up through the moved badge
    EXPECT_FALSE(second->GetRedBadged());
    EXPECT_FALSE(home->GetRedBadged());
}

TEST_F(RedBadgeForest, FindWalksTheWholeForest) {
    RedBadgeComponent* home = Make("H", nullptr);
    RedBadgeComponent* a = Make("A", home);
    RedBadgeComponent* b = Make("B", a);
    RedBadgeComponent* c = Make("C", a);
    Make("D", b);
    std::vector<RedBadgeComponent*> withParent;
    // `Find` returns the badge itself and gathers in the second argument the badges whose `Parent`
    // is the one searched for. C has none. A yields B and C, but not D, whose parent is B.
    EXPECT_EQ(RedBadgeManager::Find(c, withParent), c);
    EXPECT_TRUE(withParent.empty());
    EXPECT_EQ(RedBadgeManager::Find(a, withParent), a);
    EXPECT_EQ(withParent, (std::vector<RedBadgeComponent*>{b, c}));

    // Lighting D lights B above it, so A has two lit direct children, B and C.
    b->children.front()->SetRedBadge(true);
    c->SetRedBadge(true);
    EXPECT_EQ(RedBadgeManager::GetNumberRedBadgedDirectChildren(a), 2);
    EXPECT_EQ(RedBadgeManager::GetNumberRedBadgedAllChildren(home), 4);  // A, B, C, D

    // A removed badge is no longer found; removing it again only clears its links.
    auto* loose = Object::Create("loose")->AddComponent<RedBadgeComponent>();
    // This badge was added to an active object with no parent set, so it registered at once as a
    // second root beside home.
    EXPECT_EQ(RedBadgeManager::Find(loose, withParent), loose);
    RedBadgeManager::UnRegister(loose, true);
    RedBadgeManager::UnRegister(loose, true);
    EXPECT_EQ(RedBadgeManager::Find(loose, withParent), nullptr);
    EXPECT_EQ(RedBadgeManager::redBadgeTree, std::vector<RedBadgeComponent*>{home});
}

}  // namespace
