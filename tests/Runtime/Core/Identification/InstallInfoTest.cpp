#include "Runtime/Core/Identification/InstallInfo.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "Runtime/Core/Identification/StoredPlayer.h"
#include "Runtime/Core/Utilities/HashCode.h"

namespace {

using namespace Orvane::Platform;

std::shared_ptr<IPlatformPlayer> APlayer(const std::string& accountId = "acc-1") {
    return std::make_shared<StoredPlayer>("Name", accountId, "private-1", accountId, std::nullopt);
}

InstallInfo Sample(std::shared_ptr<IPlatformPlayer> player = nullptr) {
    return InstallInfo(std::move(player), "1.33.1", "3.0", "12", "install-1", 1766700000);
}

TEST(InstallInfo, HashStartsAt29AndFoldsEachMemberTimes31) {
    const InstallInfo info = Sample();
    std::uint32_t expected = 29;
    for (const std::int32_t member : {0, TextHashCode("1.33.1"), TextHashCode("3.0"), TextHashCode("12"),
                                      TextHashCode("install-1"), Int64HashCode(1766700000)}) {
        expected = expected * 31u + static_cast<std::uint32_t>(member);
    }
    EXPECT_EQ(info.GetHashCode(), static_cast<std::int32_t>(expected));
    EXPECT_EQ(Sample().GetHashCode(), info.GetHashCode());
    EXPECT_NE(InstallInfo(nullptr, "1.33.1", "3.0", "12", "install-2", 1766700000).GetHashCode(), info.GetHashCode());
}

TEST(InstallInfo, EqualityComparesThePlayerByIdentityAndEveryOtherMember) {
    const auto player = APlayer();
    EXPECT_EQ(Sample(player), Sample(player));
    EXPECT_EQ(Sample(), Sample());
    EXPECT_FALSE(Sample(player) == Sample(APlayer()));  // an equal record, but another object
    EXPECT_FALSE(Sample(player) == Sample());
    InstallInfo later = Sample(player);
    later.gameInstallTimestamp += 1;
    EXPECT_FALSE(later == Sample(player));
    InstallInfo otherCase = Sample(player);
    otherCase.gameInstallId = "INSTALL-1";
    EXPECT_FALSE(otherCase == Sample(player));
}

TEST(InstallInfo, UpdateNullValuesFillsOnlyWhatIsMissing) {
    const auto player = APlayer();
    InstallInfo partial(nullptr, "", "2.9", "", "legacy", 0);
    partial.UpdateNullValues(Sample(player));
    EXPECT_EQ(partial, InstallInfo(player, "1.33.1", "2.9", "12", "legacy", 1766700000));
}

TEST(InstallInfo, TextFormListsEveryMember) {
    EXPECT_EQ(Sample(APlayer()).ToString(),
              "InstallInfo: Player={ PlatformPlayer: AccountId=acc-1, Name=Name, BannedUntil=1970-01-01T00:00:00Z, "
              "BanReason= }, PlatformVersion=1.33.1, GameVersion=3.0, GameBuildNumber=12, GameInstallId=install-1, "
              "GameInstallDate=2025-12-25T22:00:00Z");
    EXPECT_EQ(InstallInfo().ToString(),
              "InstallInfo: Player={ null }, PlatformVersion=, GameVersion=, GameBuildNumber=, GameInstallId=, "
              "GameInstallDate=1970-01-01T00:00:00Z");
}

}  // namespace
