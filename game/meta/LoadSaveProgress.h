#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The mid-mission resume save: five small files in the folder "r" of the persistent data folder
// that let the player continue a regular mission after the game was killed or restarted, at
// most three times. Each file is scrambled with a per-byte routine and carries the MD5 digest of
// its content, so a damaged or edited file discards the whole save. A sixth file, the manifest,
// makes the five one unit: it names the generation the save's parts are in and lists each part's
// digest, so a save mixed from two saves is discarded whole. A new save is written to the other
// generation's files and takes effect with the manifest's one atomic write, so a kill while it is
// written leaves the save before it whole. A save without a manifest, or with one that names no
// generation, was written by an earlier build into generation 0 and is read as before.
// All static; main thread only.
class LoadSaveProgress {
public:
    using Bytes = std::vector<uint8_t>;

    // File indexes of the five parts.
    static constexpr int32_t iMissionInfo = 0;      // mission identity JSON, required
    static constexpr int32_t iMissionProgress = 1;  // mission progress snapshot, required
    static constexpr int32_t iMapState = 2;         // map snapshot, optional
    static constexpr int32_t iSquadState = 3;       // squads' snapshot, required
    static constexpr int32_t iSquadNames = 4;       // attempts digit + squad names text, required
    static constexpr int32_t NumParts = 5;
    // Sets of part files: the save on disk is in one, the next save is written to the other.
    static constexpr int32_t NumGenerations = 2;

    // Resumes a new save allows.
    static constexpr int32_t NumberOfResumeAttemps = 3;
    // Length of the digest at the head of each file.
    static constexpr int32_t iHashSizeinBytes = 16;

    // The persistent data folder + "/r/" (follows the folder when a test moves it).
    static std::string BasePath();
    // The file of part i in the save on disk, of the generation the manifest names.
    static std::string FileName(int32_t inFilenameIdx);
    // The file of part i in a generation: BasePath + one character made from the built-in name
    // table, followed by "1" in generation 1.
    static std::string FileName(int32_t inFilenameIdx, int32_t generation);
    // The manifest: BasePath + "m".
    static std::string ManifestFileName();

    // Writes the save of the running regular mission (focus loss, connection drop).
    static void StoreProgress();
    // True when a valid save exists; gives the resume attempts left.
    static bool IsGameInProgress(int32_t& iAttemptsLeft);
    // Uses one resume attempt and restores the mission's squad and the mission.
    static bool RestoreMissionInfo();
    // Hands the mission-info part to the mission manager.
    static bool RestoreCurMissionData();

    static std::string GetMissionResumeData(bool& bOutValid);
    static bool GetMapResumeData(std::string& outJSON);
    static std::string GetSquadsResumeData();
    // The member identifiers of the saved squad, for the resume prompt.
    static std::vector<std::string> GetSquadNames(bool& bValid);

    // Deletes the part files of both generations, then the manifest (the folder stays), and
    // forgets the key.
    static void DeleteSaveData();
    // Seals the parts now on disk in the manifest's generation as one save: the manifest lists
    // their digests.
    static bool CommitSave();

    // File helpers; they read and write the parts of the save on disk.
    static bool StoreData(int32_t inFilenameIdx, std::string_view inJSON, const Bytes& inKey);
    static std::string LoadData(int32_t inFilenameIdx, bool& bValidData, const Bytes& inKey);
    // The scramble: byte j XOR (index mod 256) XOR key[j mod key length]; its own inverse.
    static Bytes EncryptData(Bytes inData, const Bytes& inKey, int32_t iIdx);
    static Bytes DencryptData(Bytes inData, const Bytes& inKey, int32_t iIdx);
    static bool Compare(const Bytes& inHash1, const Bytes& inHash2);

    // The key of the squad-names part.
    static const Bytes& InitialKey();

    static void ResetForTests();

private:
    // A save's part files as written to disk, none for an absent part.
    using PartFiles = std::array<std::optional<std::string>, NumParts>;

    static bool LoadSquadNamesText(std::string& text);
    static void AdoptKeyFromSquadText(const std::string& text);
    static bool EnsureKey();
    // The generation the manifest names: 0 without a manifest or when it names none.
    static int32_t CurrentGeneration();
    // Writes the parts to the generation the save on disk is not in, then switches the manifest
    // to them and removes the earlier generation. Throws when the new save could not be written:
    // its files are removed and the save on disk stays as it was.
    static void WriteSave(const PartFiles& files);
    // A part's file as written: the scrambled digest, then the scrambled content.
    static std::optional<std::string> EncodePart(int32_t inFilenameIdx, std::string_view inJSON, const Bytes& inKey);
    // The manifest that makes the parts of a generation one save.
    static bool Seal(int32_t generation, const PartFiles& files);
    static void DeleteGeneration(int32_t generation);
    // True when the parts on disk are the ones the manifest sealed, or when there is no manifest.
    static bool PartsBelongTogether();
    // The saved members, found in the roster by name hash, become the mission's squad.
    static void RestoreSquad(const std::vector<std::string>& ids);

    static Bytes cryptoKey;
    static bool bKeyValid;
};
