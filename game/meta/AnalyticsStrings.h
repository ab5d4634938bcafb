/*
 * Holds the texts that event code passes to AnalyticsWrapper: event names for its constructor,
 * attribute names as keys, and step names as values of the tutorial event. Event names and step
 * names also go into the one-time markers kept in the preferences, so changing one lets an event
 * that was already marked go out again. Some attribute names are assembled at run time from a
 * prefix and an ordinal, and the constants here have to agree with that code. AddInEveryEventData
 * supplies the common attributes and is called from Send.
 */
#pragma once

// A forward declaration is enough here, since the class is used only by reference in this header.
class AnalyticsWrapper;

// The vocabulary of the game's analytics events (event, attribute and tutorial step names) and
// the data every event carries.
class AnalyticsStrings {
public:
    // Adds, in this order: gems, energy, status, client version and tag, the player's level once a
    // player record is held, and the A/B group.
    static void AddInEveryEventData(AnalyticsWrapper& event);

    // Event names.
    static constexpr const char* PlayerStatus = "PlayerStatus";
    // When sent as one-time, this event needs a "stepName" attribute: PassesOneTimeRule refuses it
    // without one and keeps a marker per step, such as "TutorialFunnelStepsopenedCrate".
    static constexpr const char* TutorialStep = "TutorialFunnelSteps";
    static constexpr const char* MissionStart = "MissionStart";
    static constexpr const char* MissionComplete = "MissionComplete";
    static constexpr const char* MissionFailed = "MissionFailed";
    static constexpr const char* BossStart = "BossStart";
    static constexpr const char* BossComplete = "BossComplete";
    static constexpr const char* Abilities = "Abilities";
    static constexpr const char* CurrencyVariation = "CurrencyVariation";
    static constexpr const char* CharacterUnlocked = "CharacterUnlocked";
    static constexpr const char* CharacterLevelUp = "CharacterLevelUp";
    static constexpr const char* CharacterStarUp = "CharacterStarUp";
    static constexpr const char* GearEquipped = "GearEquipped";
    static constexpr const char* LevelUpGear = "LevelUpGear";
    static constexpr const char* TierUpGear = "TierUpGear";
    static constexpr const char* PatrolClaimed = "PatrolClaimed";
    static constexpr const char* PatrolQuickEarn = "PatrolQuickEarn";
    static constexpr const char* MissionEventStarting = "MissionEventStarting";
    static constexpr const char* DoubleLoginFailure = "DoubleLoginFailure";
    // The text does not follow the constant's name, unlike the failure event above, so reports
    // have to be searched for "SuccessfulDoubleLogin".
    static constexpr const char* DoubleLoginSuccess = "SuccessfulDoubleLogin";
    // Has no rule of its own in PassesOneTimeRule, so as a one-time event it gets a single marker
    // for its name.
    static constexpr const char* TutorialCompleteEvent = "TutorialFunnelComplete";
    // As a one-time event it must carry gameClock, mission, campaign and campaignType. The marker
    // is built from those values, so the event can go out again at another clock time.
    static constexpr const char* MissionTimerEvent = "MissionTimerEvent";
    static constexpr const char* PlayerLevelUp = "PlayerLevelUp";
    static constexpr const char* TaskClaimed = "TaskClaimed";
    static constexpr const char* TaskChestClaimed = "TaskChestClaimed";
    static constexpr const char* SimMission = "SimMission";
    static constexpr const char* OfferPurchased = "OfferPurchased";
    static constexpr const char* JackpotSpin = "JackpotSpin";

    // Attribute names.
    static constexpr const char* EventAttribute = "event";
    // AddRoster takes these five in slot order, One for index 0 up to Five for index 4, and stops
    // at the first empty slot.
    static constexpr const char* RosterCharOneAttribute = "rosterCharacterOne";
    static constexpr const char* RosterCharTwoAttribute = "rosterCharacterTwo";
    static constexpr const char* RosterCharThreeAttribute = "rosterCharacterThree";
    static constexpr const char* RosterCharFourAttribute = "rosterCharacterFour";
    static constexpr const char* RosterCharFiveAttribute = "rosterCharacterFive";
    // SendMissionStart sends the campaign type as the number of its enum value, not as its name.
    static constexpr const char* CampaignTypeAttribute = "campaignType";
    static constexpr const char* CampaignAttribute = "campaign";
    static constexpr const char* MissionAttribute = "mission";
    static constexpr const char* GameClockAttribute = "gameClock";
    static constexpr const char* AbilityChoiceOneAttribute = "abilityChoiceOne";
    static constexpr const char* AbilityChoiceTwoAttribute = "abilityChoiceTwo";
    static constexpr const char* AbilityChoiceThreeAttribute = "abilityChoiceThree";
    // AddNamedLevels does not read these constants: it joins "ability" with "One" to "Six", so
    // index 0 becomes "abilityOne". The texts here must match that result.
    static constexpr const char* AbilityOneAttribute = "abilityOne";
    static constexpr const char* AbilityTwoAttribute = "abilityTwo";
    static constexpr const char* AbilityThreeAttribute = "abilityThree";
    static constexpr const char* AbilityFourAttribute = "abilityFour";
    static constexpr const char* AbilityFiveAttribute = "abilityFive";
    static constexpr const char* AbilitySixAttribute = "abilitySix";
    // Formed by adding "Level" to the matching ability name. An empty slot sends neither of the
    // two.
    static constexpr const char* AbilityOneLevelAttribute = "abilityOneLevel";
    static constexpr const char* AbilityTwoLevelAttribute = "abilityTwoLevel";
    static constexpr const char* AbilityThreeLevelAttribute = "abilityThreeLevel";
    static constexpr const char* AbilityFourLevelAttribute = "abilityFourLevel";
    static constexpr const char* AbilityFiveLevelAttribute = "abilityFiveLevel";
    static constexpr const char* AbilitySixLevelAttribute = "abilitySixLevel";
    // Built like the ability names but with the prefix "passive", so both sets fit in one event
    // without a key clash.
    static constexpr const char* PassiveOneAttribute = "passiveOne";
    static constexpr const char* PassiveTwoAttribute = "passiveTwo";
    static constexpr const char* PassiveThreeAttribute = "passiveThree";
    static constexpr const char* PassiveFourAttribute = "passiveFour";
    static constexpr const char* PassiveFiveAttribute = "passiveFive";
    static constexpr const char* PassiveSixAttribute = "passiveSix";
    static constexpr const char* PassiveOneLevelAttribute = "passiveOneLevel";
    static constexpr const char* PassiveTwoLevelAttribute = "passiveTwoLevel";
    static constexpr const char* PassiveThreeLevelAttribute = "passiveThreeLevel";
    static constexpr const char* PassiveFourLevelAttribute = "passiveFourLevel";
    static constexpr const char* PassiveFiveLevelAttribute = "passiveFiveLevel";
    static constexpr const char* PassiveSixLevelAttribute = "passiveSixLevel";
    static constexpr const char* BossIDAttribute = "bossIdentifier";
    static constexpr const char* ChosenAbilityAttribute = "chosenAbility";
    static constexpr const char* AmountAttribute = "amount";
    static constexpr const char* DeltaAttribute = "delta";
    static constexpr const char* TypeAttribute = "type";
    static constexpr const char* CurrencyAttribute = "currency";
    static constexpr const char* BalanceAfter = "balanceAfter";
    static constexpr const char* CharacterIDAttribute = "characterIdentifier";
    static constexpr const char* GearTier = "gearTier";
    static constexpr const char* GearSlot = "gearSlot";
    static constexpr const char* CharacterLevel = "characterLevel";
    static constexpr const char* Max = "max";
    static constexpr const char* KillsAttribute = "kills";
    static constexpr const char* EventID = "eventIdentifier";
    static constexpr const char* CharacterStarLevel = "characterStarLevel";
    static constexpr const char* Reason = "reason";
    static constexpr const char* MissionSuccessAttribute = "successful";
    static constexpr const char* AttemptNumber = "attemptNumber";
    static constexpr const char* XPNumber = "xpCollected";
    static constexpr const char* FailedReason = "failedReason";
    static constexpr const char* PlayerID = "playerID";
    // AddInEveryEventData adds this key once a player record is held, so an event that had set it
    // already would make Send throw.
    static constexpr const char* PlayerLevelAttribute = "playerLevel";
    static constexpr const char* AutoPlayEnabledAttribute = "autoPlayEnabled";
    static constexpr const char* AutoPlayDisabledAttribute = "autoPlayDisabled";
    // One text for the whole collection: an unlocked character is written as seven fields joined
    // with ":" and closed by "|".
    static constexpr const char* CharactersOwned = "charactersOwned";
    // A pattern rather than a finished key: filled through engine::Format, 3 gives
    // "currency3balance".
    static constexpr const char* CurrencyXBalance = "currency{0}balance";
    static constexpr const char* AvailablePatrolRewards = "availablePatrolRewards";
    static constexpr const char* TaskTypeAttribute = "taskType";
    static constexpr const char* TaskNameAttribute = "taskName";
    static constexpr const char* ValueAttribute = "value";
    // AddRewardsString writes the literal "rewards" instead of this constant, so a change of the
    // text has to be made in both places.
    static constexpr const char* RewardsAttribute = "rewards";
    // Absent when the squad has done no damage, because AddWeaponDamage then builds an empty value
    // and AddParameters drops it.
    static constexpr const char* WeaponDamageDuringMission = "weaponsDamage";
    // Also a pattern: 1 gives "jackpotReward1". Several rewards in one event need different
    // numbers, since a key cannot be added twice.
    static constexpr const char* JackpotRewardX = "jackpotReward{0}";
    static constexpr const char* League = "league";
    // The key under which PassesOneTimeRule looks up the tutorial step. Its value becomes part of
    // the stored marker.
    static constexpr const char* TutorialStepAttribute = "stepName";

    // Tutorial step names.
    static constexpr const char* TutorialStartedOpeningVideo = "startedOpeningVideo";
    // The step names are values for "stepName", not keys. Two steps sharing one text would share
    // one marker, and the later one would be held back.
    static constexpr const char* TutorialCompletedOpeningVideo = "completedOpeningVideo";
    static constexpr const char* TutorialFreeSecondCharacter = "freed2ndCharacter";
    static constexpr const char* TutorialOpenedCrate = "openedCrate";
    static constexpr const char* TutorialActivateBomb = "activatedBomb";
    static constexpr const char* TutorialClearedCrystalDialog = "clearedCrystalDialog";
    static constexpr const char* TutorialP0B0Spawned = "p0b0Spawned";
    static constexpr const char* TutorialP0B0Clear = "p0b0Cleared";
    static constexpr const char* TutorialP1B0Spawned = "p1b0Spawned";
    static constexpr const char* TutorialP1B0Clear = "p1b0Cleared";
    static constexpr const char* TutorialH0B0Spawned = "h0b0Spawned";
    static constexpr const char* TutorialH0B0Clear = "h0b0Cleared";
    static constexpr const char* TutorialGameOverAfterBossOne = "gameOverAfterBoss1";
    static constexpr const char* TutorialExitDefeatScreen = "exitDefeatScreen";
    static constexpr const char* TutorialOpenCollection = "openCollection";
    static constexpr const char* TutorialOpenCharacter = "openCharacter";
    static constexpr const char* TutorialUpgradeGear = "upgradeGear";
    static constexpr const char* TutorialReadySquadSelect = "readySquadSelect";
    static constexpr const char* TutorialLaunchPatrolZero = "launchPatrol0";
    static constexpr const char* TutorialLaunchPatrolOne = "launchPatrol1";
    static constexpr const char* TutorialVictoryPatrolZero = "victoryPatrol0";
    static constexpr const char* TutorialVictoryPatrolOne = "victoryPatrol1";
    static constexpr const char* TutorialVictoryClosed = "victoryModalClosed";
    static constexpr const char* TutorialPatrol2VictoryClosed = "victoryPatrol2ModalClosed";
    static constexpr const char* TutorialOpenMissions = "openMissions";
    // Both placeholders are to be filled before use: 30 and 2 give "survivedFirst30s2". Each
    // different filled text counts as a step of its own for the markers.
    static constexpr const char* TutorialSurvivedXsY = "survivedFirst{0}s{1}";
    // With 1 and 3 this gives "ability1Choice3".
    static constexpr const char* TutorialAbilityXY = "ability{0}Choice{1}";

    // The client version every event reports.
    static constexpr int ClientMajorVersion = 3;
    // Joined to the major number with a dot, so 3 and 0 are reported as "3.0".
    static constexpr int ClientMinorVersion = 0;
    // Reported under its own key, "clientVersionTag", and not joined to the number.
    static constexpr const char* ClientVersionTag = "A8";
};
