/*
 * Keeps an interrupted mission on disk so that it can be resumed a limited number of times. Each
 * part is one file, a scrambled MD5 digest followed by the scrambled content, and a manifest names
 * the current generation and the digests that belong together. StoreProgress writes the next
 * generation's files and then replaces the manifest, which is the moment the new save takes over.
 * On resume, IsGameInProgress checks the set and recovers the key, RestoreMissionInfo uses up an
 * attempt, and the resume-data getters read the remaining parts. A save found damaged on this path
 * is deleted whole.
 */
#include "game/meta/LoadSaveProgress.h"

#include <openssl/evp.h>

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/io/File.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "game/combat/SquadsManager.h"
#include "game/meta/PlayerManager.h"
#include "game/meta/SessionData.h"
#include "game/mission/CharData.h"
#include "game/mission/Hash32.h"
#include "game/mission/GameManager.h"
#include "game/mission/MapBase.h"
#include "game/mission/MissionManager.h"

// The key of every part except the squad names. It may be used only while bKeyValid is true, and
// deleting the save clears both.
LoadSaveProgress::Bytes LoadSaveProgress::cryptoKey;
bool LoadSaveProgress::bKeyValid = false;

namespace {

// The file-name table and the byte combined with it; file names of saves on players' phones
// depend on both, so they never change.
constexpr std::array<uint8_t, LoadSaveProgress::NumParts> Filenames = {0x37, 0x2D, 0x2B, 0x26, 0x24};
constexpr uint8_t iFilenameKey = 0x5C;

// The key of the squad-names part; saves on players' phones depend on it.
const LoadSaveProgress::Bytes initialKey = {0x4B, 0x72, 0x1D, 0xE6, 0x39};

LoadSaveProgress::Bytes ToBytes(std::string_view text) {
    return LoadSaveProgress::Bytes(text.begin(), text.end());
}

// A failure returns an empty digest. EncodePart rejects it by its size, and in LoadData it cannot
// match a full-length head, so the part counts as damaged.
LoadSaveProgress::Bytes Md5(const LoadSaveProgress::Bytes& data) {
    LoadSaveProgress::Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
    digest.resize(length);
    return digest;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A squad-names text is usable when it holds the attempts digit and at least the count.
bool SquadTextUsable(const std::string& text) {
    // The first character is the attempts left, the second the squad size, and the identifiers
    // follow, separated by colons: "32A:B" means three attempts and the two characters A and B.
    return text.size() >= 2 && IsDigit(text[0]) && IsDigit(text[1]);
}

constexpr const char* kManifestComplete = "complete";

// A part as the manifest records it: the hex of the digest at the head of its file.
std::string HeadHex(std::string_view file) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // The digest is recorded as it stands in the file, still scrambled, so the manifest can be
    // checked without any key. A file shorter than a digest gives a shorter text.
    for (const char c : file.substr(0, LoadSaveProgress::iHashSizeinBytes)) {
        // The cast matters where char is signed: a byte of 0x80 or above would otherwise give a
        // negative table index.
        hex += kHex[static_cast<uint8_t>(c) >> 4];
        hex += kHex[static_cast<uint8_t>(c) & 0x0F];
    }
    return hex;
}

// The manifest on disk, parsed (a discarded value when it is no JSON); none when there is none.
std::optional<nlohmann::json> ReadManifest() {
    const auto text = engine::ReadFile(LoadSaveProgress::ManifestFileName());
    if (!text) return std::nullopt;
    // The last argument turns parse exceptions off. The discarded value is no object, so
    // IsComplete rejects it and CurrentGeneration falls back to 0.
    return nlohmann::json::parse(*text, nullptr, false);
}

// The generation a manifest names; earlier builds named none and wrote generation 0. None for a
// value that is no generation.
std::optional<int32_t> GenerationOf(const nlohmann::json& manifest) {
    if (!manifest.is_object()) return std::nullopt;
    const auto it = manifest.find("generation");
    if (it == manifest.end()) return 0;
    if (!it->is_number_integer()) return std::nullopt;
    // Read as 64 bits so that a large number is not cut down to a valid one: 4294967296 would
    // become 0 in 32 bits.
    const auto generation = it->get<int64_t>();
    if (generation < 0 || generation >= LoadSaveProgress::NumGenerations) return std::nullopt;
    return static_cast<int32_t>(generation);
}

bool IsComplete(const nlohmann::json& manifest) {
    if (!manifest.is_object()) return false;
    const auto state = manifest.find("state");
    // The type is tested first because get throws on a value that is not a string.
    return state != manifest.end() && state->is_string() && state->get<std::string>() == kManifestComplete;
}

std::vector<std::string> SplitAtColon(std::string_view text) {
    std::vector<std::string> parts;
    // Empty text gives no parts rather than one empty part. Otherwise empty pieces are kept: "A:"
    // gives "A" and "".
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t colon = text.find(':', start);
        if (colon == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, colon - start));
        start = colon + 1;
    }
}

}  // namespace

std::string LoadSaveProgress::BasePath() {
    return engine::Folders::PersistentDataPath() + "/r/";
}

// Reads the manifest on each call, so the same index leads to another file as soon as a new
// generation is sealed.
std::string LoadSaveProgress::FileName(int32_t inFilenameIdx) {
    return FileName(inFilenameIdx, CurrentGeneration());
}

std::string LoadSaveProgress::FileName(int32_t inFilenameIdx, int32_t generation) {
    // An index or generation out of range gives an empty path.
    if (inFilenameIdx < 0 || inFilenameIdx >= NumParts || generation < 0 || generation >= NumGenerations) return {};
    const auto c = static_cast<char>(Filenames[static_cast<size_t>(inFilenameIdx)] ^ iFilenameKey);
    // generation 0 keeps the names of the earlier builds' saves
    return BasePath() + c + (generation == 0 ? "" : std::to_string(generation));
}

// A manifest that is missing, unreadable or without a valid generation counts as generation 0.
int32_t LoadSaveProgress::CurrentGeneration() {
    const auto manifest = ReadManifest();
    return manifest ? GenerationOf(*manifest).value_or(0) : 0;
}

std::string LoadSaveProgress::ManifestFileName() { return BasePath() + "m"; }

const LoadSaveProgress::Bytes& LoadSaveProgress::InitialKey() { return initialKey; }

// XORs each byte with the part index and the repeating key, so a second pass with the same key and
// index restores the data. With index 1 and key byte 0x10, 0x41 becomes 0x50, and 0x50 becomes
// 0x41 again. The index makes equal content differ between parts.
LoadSaveProgress::Bytes LoadSaveProgress::EncryptData(Bytes inData, const Bytes& inKey, int32_t iIdx) {
    const auto index = static_cast<uint8_t>(static_cast<uint32_t>(iIdx) & 0xFFu);
    const size_t n = inKey.size();
    for (size_t j = 0; j < inData.size(); ++j) {
        // an empty key scrambles with the index alone rather than dividing by zero
        inData[j] = static_cast<uint8_t>(inData[j] ^ index ^ (n > 0 ? inKey[j % n] : 0));
    }
    return inData;
}

LoadSaveProgress::Bytes LoadSaveProgress::DencryptData(Bytes inData, const Bytes& inKey, int32_t iIdx) {
    return EncryptData(std::move(inData), inKey, iIdx);
}

bool LoadSaveProgress::Compare(const Bytes& inHash1, const Bytes& inHash2) {
    // The sizes are compared first because std::equal reads as many bytes from the second range as
    // the first one has.
    return inHash1.size() == inHash2.size() && std::equal(inHash1.begin(), inHash1.end(), inHash2.begin());
}

std::optional<std::string> LoadSaveProgress::EncodePart(int32_t inFilenameIdx, std::string_view inJSON,
                                                         const Bytes& inKey) {
    if (inFilenameIdx < 0 || inFilenameIdx >= NumParts) return std::nullopt;
    const Bytes content = ToBytes(inJSON);
    const Bytes digest = Md5(content);
    if (digest.size() != static_cast<size_t>(iHashSizeinBytes)) return std::nullopt;
    // Digest and content are scrambled separately, each from the start of the key. LoadData
    // therefore has to split the file before it restores either piece.
    const Bytes head = EncryptData(digest, inKey, inFilenameIdx);
    const Bytes body = EncryptData(content, inKey, inFilenameIdx);
    std::string file(head.begin(), head.end());
    file.append(body.begin(), body.end());
    return file;
}

// Replaces one file of the current generation and leaves the manifest alone. Once the content
// differs, PartsBelongTogether fails until CommitSave seals the set again.
bool LoadSaveProgress::StoreData(int32_t inFilenameIdx, std::string_view inJSON, const Bytes& inKey) {
    const auto file = EncodePart(inFilenameIdx, inJSON, inKey);
    return file && engine::AtomicWrite(FileName(inFilenameIdx), *file);
}

// The digest is taken over the plain content, so a wrong key shows up as damage just as changed
// bytes do. Empty content with a matching digest is valid, so callers must go by bValidData and
// not by the returned text.
std::string LoadSaveProgress::LoadData(int32_t inFilenameIdx, bool& bValidData, const Bytes& inKey) {
    bValidData = false;
    if (inFilenameIdx < 0 || inFilenameIdx >= NumParts) return {};
    // a file that vanished or cannot be read counts as damaged
    const auto file = engine::ReadFile(FileName(inFilenameIdx));
    if (!file) return {};
    // the player loses the interrupted mission over it: say which part failed
    if (file->size() < static_cast<size_t>(iHashSizeinBytes)) {
        engine::Log::Warning("The resume save's part {0} is damaged", inFilenameIdx);
        return {};
    }
    const Bytes head = DencryptData(ToBytes(std::string_view(*file).substr(0, iHashSizeinBytes)), inKey, inFilenameIdx);
    const Bytes body = DencryptData(ToBytes(std::string_view(*file).substr(iHashSizeinBytes)), inKey, inFilenameIdx);
    if (!Compare(Md5(body), head)) {
        engine::Log::Warning("The resume save's part {0} is damaged", inFilenameIdx);
        return {};
    }
    bValidData = true;
    return std::string(body.begin(), body.end());
}

bool LoadSaveProgress::Seal(int32_t generation, const PartFiles& files) {
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const auto& file : files) {
        // An absent part is recorded as null, so each array position stays equal to its part
        // index.
        parts.push_back(file ? nlohmann::ordered_json(HeadHex(*file)) : nlohmann::ordered_json());
    }
    nlohmann::ordered_json manifest;
    manifest["state"] = kManifestComplete;
    manifest["generation"] = generation;
    manifest["parts"] = std::move(parts);
    return engine::AtomicWrite(ManifestFileName(), manifest.dump());
}

// Seals the current generation's files just as they are on disk, without checking their content.
bool LoadSaveProgress::CommitSave() {
    const int32_t generation = CurrentGeneration();
    PartFiles files;
    for (int32_t i = 0; i < NumParts; ++i) files[static_cast<size_t>(i)] = engine::ReadFile(FileName(i, generation));
    return Seal(generation, files);
}

void LoadSaveProgress::WriteSave(const PartFiles& files) {
    const int32_t earlier = CurrentGeneration();
    // Generations are reused in a circle, so the files written below are not those the manifest
    // names. Until Seal succeeds, a failure leaves the earlier save whole.
    const int32_t next = (earlier + 1) % NumGenerations;
    for (int32_t i = 0; i < NumParts; ++i) {
        const std::string path = FileName(i, next);
        const auto& file = files[static_cast<size_t>(i)];
        // an absent part must not leave a file of an older save in its place
        if (!(file ? engine::AtomicWrite(path, *file) : engine::DeleteFile(path))) {
            DeleteGeneration(next);
            throw std::runtime_error("a part could not be written");
        }
    }
    // the one write that replaces the earlier save by the new one
    if (!Seal(next, files)) {
        DeleteGeneration(next);
        throw std::runtime_error("the save could not be sealed");
    }
    // Only now does no manifest point at the earlier files any more; deleting them sooner could
    // leave no usable save at all.
    DeleteGeneration(earlier);
}

void LoadSaveProgress::DeleteGeneration(int32_t generation) {
    for (int32_t i = 0; i < NumParts; ++i) {
        const std::string file = FileName(i, generation);
        // A file that cannot be deleted is logged and the loop goes on, so the remaining parts are
        // still removed.
        if (!engine::DeleteFile(file)) engine::Log::Error("Could not delete the resume save file {0}", file);
    }
}

bool LoadSaveProgress::PartsBelongTogether() {
    const auto manifest = ReadManifest();
    // A save without a manifest is accepted, and then the digest inside each part is the remaining
    // check.
    if (!manifest) return true;
    const auto generation = GenerationOf(*manifest);
    if (!IsComplete(*manifest) || !generation) return false;
    const auto parts = manifest->find("parts");
    if (parts == manifest->end() || !parts->is_array() || parts->size() != static_cast<size_t>(NumParts)) return false;
    for (int32_t i = 0; i < NumParts; ++i) {
        const auto& sealed = (*parts)[static_cast<size_t>(i)];
        const auto file = engine::ReadFile(FileName(i, *generation));
        // A file that exists must match its recorded digest, and a missing one must be recorded as
        // null. This catches parts that are each intact but come from different saves, which
        // LoadData alone would not notice.
        const bool same = file ? sealed.is_string() && sealed.get<std::string>() == HeadHex(*file) : sealed.is_null();
        if (!same) return false;
    }
    return true;
}

bool LoadSaveProgress::LoadSquadNamesText(std::string& text) {
    bool valid = false;
    // This part has a fixed key because the key of the other parts is derived from its text.
    text = LoadData(iSquadNames, valid, initialKey);
    return valid && SquadTextUsable(text);
}

void LoadSaveProgress::AdoptKeyFromSquadText(const std::string& text) {
    // The attempts digit is left out, so counting down does not change the key: "32A:B" and
    // "22A:B" both give "2A:B". The text must have passed SquadTextUsable.
    cryptoKey = ToBytes(std::string_view(text).substr(1));
    bKeyValid = true;
}

void LoadSaveProgress::StoreProgress() {
    if (GameManager::Mode != GameManager::GameMode::Game) return;
    if (!GameManager::Instance || GameManager::Instance->MissionEnded) return;
    if (!MissionManager::Instance || !SquadsManager::Instance) return;

    try {
        // The key is forgotten until the new save is complete. If storing fails, EnsureKey
        // recovers it from the save still on disk.
        cryptoKey.clear();
        bKeyValid = false;
        if (!engine::CreateFolder(BasePath())) {
            engine::Log::Error("Could not create the resume save folder {0}", BasePath());
            return;
        }

        // a later interruption of the same mission keeps the squad and the attempts left
        std::string squadNames;
        if (engine::FileExists(FileName(iSquadNames))) {
            if (!LoadSquadNamesText(squadNames)) {
                // Without readable squad names the earlier save's key is lost, so that save goes
                // and nothing new is stored in this call.
                DeleteSaveData();
                return;
            }
        } else {
            // The attempts number has to stay a single digit, because readers take the first
            // character alone as the count.
            squadNames = std::to_string(NumberOfResumeAttemps) + SquadsManager::Instance->GetLocalSquadCharNames();
        }
        const Bytes key = ToBytes(std::string_view(squadNames).substr(1));

        PartFiles files;
        files[iSquadNames] = EncodePart(iSquadNames, squadNames, initialKey);
        const MissionManager& missions = *MissionManager::Instance;
        files[iMissionInfo] = EncodePart(iMissionInfo, MissionManager::ToJson(missions.GetMissionInfo()), key);
        files[iMissionProgress] = EncodePart(iMissionProgress, missions.GetMissionSaveData(), key);
        std::string mapJson;
        const MapBase* map = MapManager::Instance ? MapManager::Instance->CurMap.Get() : nullptr;
        // The map part is optional: with no map or no map data its entry stays empty, and
        // WriteSave removes any old file in that place. Map data that exists but cannot be encoded
        // aborts the save.
        if (map && map->GetSaveData(mapJson)) {
            files[iMapState] = EncodePart(iMapState, mapJson, key);
            if (!files[iMapState]) throw std::runtime_error("the map part could not be made");
        }
        files[iSquadState] = EncodePart(iSquadState, SquadsManager::Instance->GetSquadsSaveData(), key);
        if (!files[iSquadNames] || !files[iMissionInfo] || !files[iMissionProgress] || !files[iSquadState]) {
            throw std::runtime_error("a part could not be made");
        }
        WriteSave(files);
        // Reached only when WriteSave has not thrown, so the key always matches a sealed save.
        cryptoKey = key;
        bKeyValid = true;
    } catch (const std::exception& e) {
        // the save on disk, if any, is still the one before: whole, and read again when needed
        engine::Log::Error("Failed to store the resume save: {0}", e.what());
    }
}

// More than a query: success leaves the key ready for the other readers, and a broken or
// incomplete save is deleted on the way.
bool LoadSaveProgress::IsGameInProgress(int32_t& iAttemptsLeft) {
    iAttemptsLeft = 0;
    if (!engine::FileExists(FileName(iSquadNames))) return false;
    if (!PartsBelongTogether()) {
        engine::Log::Warning("The resume save is incomplete or mixed from two saves; starting without it");
        DeleteSaveData();
        return false;
    }
    std::string text;
    // The map state is not asked for here, because a save may be complete without it.
    if (engine::FileExists(FileName(iMissionInfo)) && engine::FileExists(FileName(iMissionProgress)) &&
        engine::FileExists(FileName(iSquadState)) && LoadSquadNamesText(text)) {
        AdoptKeyFromSquadText(text);
        iAttemptsLeft = text[0] - '0';
        return true;
    }
    DeleteSaveData();
    return false;
}

bool LoadSaveProgress::RestoreMissionInfo() {
    int32_t attempts = 0;
    std::string text;
    // With one attempt left the mission still resumes and 0 is stored; the next call finds 0,
    // deletes the save and refuses.
    if (!IsGameInProgress(attempts) || attempts - 1 < 0 || !LoadSquadNamesText(text)) {
        DeleteSaveData();
        return false;
    }
    text[0] = static_cast<char>('0' + (attempts - 1));
    // A new generation of the same save: the other parts as they are, the squad names counted down.
    PartFiles files;
    for (int32_t i = 0; i < NumParts; ++i) {
        // These parts are copied still scrambled. That works because neither the generation nor
        // the attempts digit enters into their key.
        if (i != iSquadNames) files[static_cast<size_t>(i)] = engine::ReadFile(FileName(i));
    }
    files[iSquadNames] = EncodePart(iSquadNames, text, initialKey);
    try {
        if (!files[iMissionInfo] || !files[iMissionProgress] || !files[iSquadState] || !files[iSquadNames]) {
            throw std::runtime_error("a part could not be read");
        }
        // The lower count is on disk before anything is restored, so a resume that breaks off
        // later has still used up its attempt.
        WriteSave(files);
    } catch (const std::exception&) {
        // resuming without counting down would let a failing disk resume the mission forever
        engine::Log::Error("Failed to count down the resume attempts");
        DeleteSaveData();
        return false;
    }

    // The count is one digit; never take more identifiers than are stored or a squad holds.
    const auto ids = SplitAtColon(std::string_view(text).substr(2));
    // For "22A:B" the stored count is 2 and two identifiers follow, so both are taken. The
    // smallest of the three limits also keeps the iterator below inside the list.
    const size_t count = std::min({static_cast<size_t>(text[1] - '0'), ids.size(), size_t{5}});
    RestoreSquad(std::vector<std::string>(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(count)));
    return RestoreCurMissionData();
}

// Does not recover a key itself: it relies on IsGameInProgress having adopted one, and without it
// the save is deleted.
bool LoadSaveProgress::RestoreCurMissionData() {
    bool valid = false;
    const std::string json = bKeyValid ? LoadData(iMissionInfo, valid, cryptoKey) : std::string();
    if (valid && MissionManager::SetMissionForResume(json)) return true;
    DeleteSaveData();
    return false;
}

// Lets the getters work in any order, also when no key is in memory yet. Recovering it runs the
// full check of IsGameInProgress, which may delete the save.
bool LoadSaveProgress::EnsureKey() {
    if (bKeyValid) return true;
    int32_t attempts = 0;
    return IsGameInProgress(attempts);
}

std::string LoadSaveProgress::GetMissionResumeData(bool& bOutValid) {
    bOutValid = false;
    if (!EnsureKey()) return {};
    std::string text = LoadData(iMissionProgress, bOutValid, cryptoKey);
    if (!bOutValid) DeleteSaveData();
    return text;
}

bool LoadSaveProgress::GetMapResumeData(std::string& outJSON) {
    outJSON.clear();
    // A missing map part is an ordinary answer and leaves the save alone, whereas a damaged one
    // deletes it below.
    if (!engine::FileExists(FileName(iMapState)) || !EnsureKey()) return false;
    bool valid = false;
    std::string text = LoadData(iMapState, valid, cryptoKey);
    if (!valid) {
        DeleteSaveData();
        return false;
    }
    outJSON = std::move(text);
    return true;
}

// An empty result stands both for no save and for a damaged one, which is deleted first.
std::string LoadSaveProgress::GetSquadsResumeData() {
    if (!EnsureKey()) return {};
    bool valid = false;
    std::string text = LoadData(iSquadState, valid, cryptoKey);
    if (!valid) {
        DeleteSaveData();
        return {};
    }
    return text;
}

// Only reads: a damaged part is reported through bValid and left on disk. The stored count is not
// applied, so all the identifiers in the text are returned.
std::vector<std::string> LoadSaveProgress::GetSquadNames(bool& bValid) {
    std::string text;
    bValid = engine::FileExists(FileName(iSquadNames)) && LoadSquadNamesText(text);
    if (!bValid) return {};
    return SplitAtColon(std::string_view(text).substr(2));
}

void LoadSaveProgress::DeleteSaveData() {
    // a missing file is skipped; the folder itself stays
    // the save's own generation first and the manifest last, so a deletion cut short still reads
    // as a broken save, never as the deleted one or an older one
    const int32_t current = CurrentGeneration();
    for (int32_t g = 0; g < NumGenerations; ++g) DeleteGeneration((current + g) % NumGenerations);
    if (!engine::DeleteFile(ManifestFileName())) {
        engine::Log::Error("Could not delete the resume save file {0}", ManifestFileName());
    }
    cryptoKey.clear();
    bKeyValid = false;
}

// Each identifier keeps its slot, and one that is not in the roster leaves that slot null instead
// of moving the others up. Without a PlayerManager the session gets a squad of five null entries.
void LoadSaveProgress::RestoreSquad(const std::vector<std::string>& ids) {
    std::array<std::shared_ptr<CharData>, 5> squad{};
    if (PlayerManager::Instance) {
        const auto& roster = PlayerManager::Instance->AllChars();
        for (size_t slot = 0; slot < ids.size() && slot < squad.size(); ++slot) {
            const Hash32 wanted = Hash32::Compute(ids[slot]);
            for (const auto& character : roster) {
                if (character && character->BaseData &&
                    Hash32::Compute(character->BaseData->InternalIdentifier) == wanted) {
                    squad[slot] = character;
                    break;
                }
            }
        }
    }
    SessionData::MissionCharData = squad;
}

// Forgets the key in memory only; files on disk stay, and EnsureKey can read the key from them
// again.
void LoadSaveProgress::ResetForTests() {
    cryptoKey.clear();
    bKeyValid = false;
}
