/*
 * Exercises list helpers that read, pick from, reorder and edit a vector in place. The fixture
 * seeds the shared random generator before every test, so a test draws the same sequence whether
 * it runs alone or with the others. Where a result depends on chance, the checks state what holds
 * for whichever element is drawn, such as the size afterwards or the order of the rest.
 */
#include "game/ui/ListExtension.h"

#include "engine/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <set>
#include <string>

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

namespace {

class ListExtensionTest : public testing::Test {
protected:
    void SetUp() override { Engine::Random::Seed(20261223); }
};

} // namespace

TEST_F(ListExtensionTest, EmptyListsGiveTheDefault)
{
    std::vector<std::string> empty;
    EXPECT_EQ(ListExtension::First(empty), "");
    EXPECT_EQ(ListExtension::Last(empty), "");
    EXPECT_EQ(ListExtension::Any(empty), "");
    EXPECT_EQ(ListExtension::ExtractAny(empty), "");
    EXPECT_EQ(ListExtension::GetAny(empty, 2), "");
    std::vector<int*> pointers;
    EXPECT_EQ(ListExtension::First(pointers), nullptr);
    // Removing from an empty list must do nothing; a bare pop_back() or erase(begin()) on an empty
    // vector would be undefined behaviour.
    ListExtension::RemoveFirst(empty);
    ListExtension::RemoveLast(empty);
    ListExtension::RemoveRandom(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(ListExtensionTest, FirstLastAndType)
{
    const std::vector<int> list{4, 5, 6};
    EXPECT_EQ(ListExtension::First(list), 4);
    EXPECT_EQ(ListExtension::Last(list), 6);
    EXPECT_EQ(ListExtension::Type(list), std::type_index(typeid(int)));
    // The type comes from the element type, not from a stored element, so an empty list has one
    // too.
    EXPECT_NE(ListExtension::Type(std::vector<float>{}), std::type_index(typeid(int)));
}

TEST_F(ListExtensionTest, RandomPicksReachEveryElement)
{
    const std::vector<int> list{0, 1, 2, 3};
    std::set<int> seen;
    // With four elements, 200 even draws miss a given one with a chance of 0.75^200, which is
    // practically zero.
    for (int i = 0; i < 200; ++i)
        seen.insert(ListExtension::Any(list));
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3));
}

TEST_F(ListExtensionTest, ExtractAnyTakesEachElementOnce)
{
    std::vector<int> list{10, 20, 30, 40, 50};
    std::vector<int> taken;
    while (!list.empty()) {
        // The size is read before the call because ExtractAny shrinks the list, and the loop ends
        // only if it does.
        const size_t before = list.size();
        taken.push_back(ListExtension::ExtractAny(list));
        EXPECT_EQ(list.size(), before - 1);
    }
    EXPECT_THAT(taken, UnorderedElementsAreArray({10, 20, 30, 40, 50}));
}

TEST_F(ListExtensionTest, GetAnyKeepsRecentPicksAtTheEnd)
{
    // Five elements, cooldown 3: only the first two places can be picked.
    std::map<int, int> pickedFrom;
    for (int i = 0; i < 100; ++i) {
        // A fresh list each round keeps every value equal to its index, so the pick can serve as
        // the erase position below. Picking 1 must leave {0, 2, 3, 4, 1}.
        std::vector<int> list{0, 1, 2, 3, 4};
        const int picked = ListExtension::GetAny(list, 3);
        ++pickedFrom[picked];
        EXPECT_EQ(list.back(), picked);
        std::vector<int> rest{0, 1, 2, 3, 4};
        rest.erase(rest.begin() + picked);
        rest.push_back(picked);
        EXPECT_EQ(list, rest);
    }
    EXPECT_EQ(pickedFrom.size(), 2u);
    EXPECT_TRUE(pickedFrom.contains(0) && pickedFrom.contains(1));

    // Cooldown 4 leaves one place to pick from, 5 and 9 leave none; in all three cases the front
    // element is taken and moved to the back.
    for (int cooldown : {4, 5, 9}) {
        std::vector<int> list{0, 1, 2, 3, 4};
        EXPECT_EQ(ListExtension::GetAny(list, cooldown), 0) << "cooldown " << cooldown;
        EXPECT_THAT(list, ElementsAre(1, 2, 3, 4, 0));
    }

    // Picked again and again, none of the last `cooldown` picks comes back.
    std::vector<int> list{0, 1, 2, 3, 4, 5};
    std::deque<int> recent;
    for (int i = 0; i < 300; ++i) {
        const int picked = ListExtension::GetAny(list, 3);
        EXPECT_EQ(std::count(recent.begin(), recent.end(), picked), 0);
        recent.push_back(picked);
        if (recent.size() > 3)
            recent.pop_front();
    }
}

TEST_F(ListExtensionTest, MovesToTheBack)
{
    struct Case {
        int index;
        std::vector<int> expected;
    };
    // Index 2 is already last, while 3 (the size) and -1 lie outside the list, so these leave the
    // order alone.
    const Case cases[] = {
        {0, {2, 3, 1}}, {1, {1, 3, 2}}, {2, {1, 2, 3}}, {3, {1, 2, 3}}, {-1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> list{1, 2, 3};
        ListExtension::MoveBackAt(list, c.index);
        EXPECT_EQ(list, c.expected) << "index " << c.index;
    }

    std::vector<int> list{7, 8, 7, 9};
    // Only the first 7 moves, the second keeps its place among the rest; a value that is absent,
    // like 5, changes nothing.
    ListExtension::MoveBack(list, 7);
    EXPECT_THAT(list, ElementsAre(8, 7, 9, 7));
    ListExtension::MoveBack(list, 5);
    EXPECT_THAT(list, ElementsAre(8, 7, 9, 7));
}

TEST_F(ListExtensionTest, RemovesFirstLastAndRandom)
{
    std::vector<int> list{1, 2, 3, 4};
    ListExtension::RemoveFirst(list);
    EXPECT_THAT(list, ElementsAre(2, 3, 4));
    ListExtension::RemoveLast(list);
    EXPECT_THAT(list, ElementsAre(2, 3));
    ListExtension::RemoveRandom(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0] == 2 || list[0] == 3);
}

TEST_F(ListExtensionTest, AddsAndRemovesListsOfElements)
{
    std::vector<int> list{1, 2};
    ListExtension::Add(list, std::array{3, 2});
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 2));
    // The list is its own source here, so growing it must not invalidate the elements still to be
    // copied.
    ListExtension::Add(list, list);
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 2, 1, 2, 3, 2));

    // Each listed value takes out its first remaining match: the two 2s remove the first two 2s, 5
    // finds nothing, and 3 removes the first 3.
    ListExtension::Remove(list, std::vector<int>{2, 2, 5, 3});
    EXPECT_THAT(list, ElementsAre(1, 1, 2, 3, 2));
    // Again the argument is the list itself, which shrinks while its values are being removed.
    ListExtension::Remove(list, list);
    EXPECT_TRUE(list.empty());
}
