// The game's own files as the next start finds them: the account file, a character's bonus file
// and the resume save's parts. The first input byte picks the file; for the resume save the rest
// is split at "\n--\n" into the five parts and the manifest. Every reader must end in its discard
// path, never a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/stubs/logging.h>
#include <nlohmann/json.hpp>

#include "Core/Runtime/AccountFilePersistency.h"
#include "Core/Runtime/PlayerLoginData.h"
#include "Runtime/Core/Persistency/JsonSerializer.h"
#include "engine/io/Folders.h"
#include "engine/log/Log.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/mission/CharData.h"
#include "protobuf/character.pb.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string InFolder(const std::string& name) { return fuzz::DataFolder() + "/" + name; }

void AccountFile(const std::string& bytes) {
    const std::string path = InFolder("account.json");
    fuzz::PlaceFile(path, bytes);
    AccountFilePersistency file(path, std::make_shared<Orvane::Persistency::Json::JsonSerializer>(), InFolder("keys"));
    (void)file.Read<PlayerLoginData>();
}

void BonusFile(const std::string& bytes) {
    auto base = std::make_shared<CharBaseData>();
    base->InternalIdentifier = "Hero";
    CharData character(base);
    fuzz::PlaceFile(character.BonusFilePath(), bytes);
    const protos::ProtoCharacter record;
    (void)character.FetchData(&record);
}

void ResumeSave(const std::string& bytes) {
    std::vector<std::string> files;
    size_t at = 0;
    for (int32_t i = 0; i <= LoadSaveProgress::NumParts; ++i) {
        const size_t end = bytes.find("\n--\n", at);
        files.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? bytes.size() : end + 4;
    }
    // the manifest first: it names the generation the parts are placed in
    fuzz::PlaceFile(LoadSaveProgress::ManifestFileName(), files.back());
    for (int32_t i = 0; i < LoadSaveProgress::NumParts; ++i) fuzz::PlaceFile(LoadSaveProgress::FileName(i), files[size_t(i)]);
    LoadSaveProgress::ResetForTests();
    int32_t attempts = 0;
    if (!LoadSaveProgress::IsGameInProgress(attempts)) return;
    bool valid = false;
    (void)LoadSaveProgress::GetMissionResumeData(valid);
    std::string map;
    (void)LoadSaveProgress::GetMapResumeData(map);
    (void)LoadSaveProgress::GetSquadsResumeData();
    (void)LoadSaveProgress::GetSquadNames(valid);
}

const std::vector<fuzz::Reader> kReaders{&AccountFile, &BonusFile, &ResumeSave};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    google::protobuf::SetLogHandler(nullptr);
    engine::Folders::SetPersistentDataPath(fuzz::DataFolder());
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::Dispatch(kReaders, data, size); }
