/*
 * Raises the ad core's rewarded event five times once the services run, then checks that the
 * stored count is 5 and that ad_impression_rewarded_5 is among the events the in-house back-end
 * received.
 */
#include "game/ads/IAds.h"
#include "game/analytics/AnalyticsTestBase.h"

#include <gmock/gmock.h>

namespace {

// The user-acquisition milestones count the rewarded videos the ad core grants.
class RewardedMilestonesTest : public AnalyticsTestBase {};

TEST_F(RewardedMilestonesTest, EveryGrantedRewardedVideoIsCountedTowardsTheMilestones)
{
    StartServices();
    auto* ads = container().Resolve<Quorvane::Core::Ads::IAds>();
    ASSERT_NE(ads, nullptr);
    for (int video = 0; video < 5; ++video)
        ads->EventRewardedVideoAdRewarded.Raise();
    EXPECT_EQ(model().Data.m_rewardVideoWatchCount, 5);
    EXPECT_THAT(InhouseNames(), testing::Contains("ad_impression_rewarded_5"));
}

} // namespace
