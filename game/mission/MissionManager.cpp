/*
 * Carries one mission scene from the selected definition to the reported result. Awake takes the
 * selection from SessionData, StartMission initialises or resumes it, and FrameUpdate steps it
 * until GameManager is told of a win or a loss. The static half works on SessionData instead of an
 * instance: it writes and reads the mission identity for the resume save, updates the local
 * mission record and reports the run. A report travels as serialized bytes, so the same string can
 * be sent, kept on disk and compared with the kept file when the answer arrives.
 */
#include "game/mission/MissionManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

#include "engine/core/Narrow.h"
#include "engine/input/Input.h"
#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "game/meta/ABTestManager.h"
#include "game/meta/CampaignManager.h"
#include "game/meta/LoadSaveProgress.h"
#include "game/meta/PlayerLocks.h"
#include "game/meta/ServerWrapper.h"
#include "game/meta/SessionData.h"
#include "game/mission/AllCampData.h"
#include "game/mission/GameManager.h"
#include "game/presentation/DefenseHUD.h"
#include "game/presentation/GameHUD.h"
#include "game/presentation/ModalManager.h"
#include "game/presentation/TutorialSpeechBubble.h"
#include "protobuf/campaign.pb.h"

#if GAME_DEBUG_TOOLS
#include "game/debug/OnScreenDebug.h"
#endif

namespace {

// The tutorial campaign's runs are not reported to the server.
bool IsTutorialCampaign(const protos::ProtoMissionIdentifier& id) {
    // Both parts must match: a campaign of another type that has the same index is still reported.
    return id.type() == protos::Story && id.campaign() == static_cast<int32_t>(AllCampData::StoryCampaign::Tutorial);
}

}  // namespace

engine::ObjRef<MissionManager> MissionManager::Instance;

// The first manager wins. A second one leaves Instance, CurMission and IsRunnerMode as they are.
void MissionManager::Awake() {
    if (Instance) {
        engine::Log::Warning("MissionManager has already been initialized!");
        return;
    }
    Instance = this;
    // Without a selection the static CurMission keeps its earlier value, and IsRunnerMode below is
    // then worked out from that one.
    if (SessionData::CurrentMission) CurMission = SessionData::CurrentMission->MissionData;
    IsRunnerMode = CurMission && CurMission->MissionType == GameMissionBase::GameplayType::Runner;
    bActive = false;
}

void MissionManager::Init() {
    tapCount = 0;
#if GAME_DEBUG_TOOLS
    OnScreenDebug::NewButton("Cheats", "Auto Win", [] {
        // The button looks Instance up when it is pressed and captures no manager, so it holds no
        // pointer that could outlive one.
        if (Instance) Instance->AutoWinCheat();
    }, true);
    OnScreenDebug::NewButton("Cheats", "Auto Lose", [] {
        if (Instance) Instance->AutoLoseCheat();
    }, true);
#endif
    // This return ends the set-up for every other mission type, so anything they need as well,
    // like the debug buttons, has to come before it.
    if (!CurMission || CurMission->MissionType != GameMissionBase::GameplayType::Survivor) return;
    // the first-controls tutorial: the joystick modal in group A, else the HUD's speech bubble
    if (ABTestManager::ABTestOne() == ABTestManager::TestValue::GroupA) {
        if (PlayerLocks::AreLocked(PlayerLocks::Locks::VirtualController) && !bShownController) {
            // Set even when there is no ModalManager, so this manager makes one attempt at most.
            bShownController = true;
            if (ModalManager::Instance) ModalManager::Instance->SpawnVirtualControllerTutorialModal();
        }
    } else if (PlayerLocks::AreUnlocked(PlayerLocks::Locks::VirtualController) &&
               PlayerLocks::AreLocked(PlayerLocks::Locks::CollectCrystalsMessage)) {
        const GameHUD* hud = GameHUD::Instance.Get();
        if (hud && hud->TutorialSpeechBubble) {
            hud->TutorialSpeechBubble->Init();
            hud->TutorialSpeechBubble->Enable();
        }
    }
}

// Init runs before the snapshot is applied, because resuming puts stored progress on a mission
// that is already set up. bActive comes last, so FrameUpdate does not step a mission that is only
// half prepared. Without a mission nothing is started and bActive keeps its value.
void MissionManager::StartMission() {
    tapCount = 0;
    if (!CurMission) {
        engine::Log::Error("MissionManager has no mission to start");
        return;
    }
    CurMission->Init();
    if (SessionData::IsResumingGame) ResumeMission();
    // Assigned on every start, not only when true, so the setting of a previous mission does not
    // carry over.
    if (GameManager::Instance) GameManager::Instance->Invulnverable = CurMission->CantDie;
    bActive = true;
}

void MissionManager::ResumeMission() {
    bool found = false;
    const std::string snapshot = LoadSaveProgress::GetMissionResumeData(found);
    // without a stored snapshot the mission simply starts from the beginning
    if (found) CurMission->ResumeMission(snapshot);
}

void MissionManager::FrameUpdate(float inDt) {
    if (!bActive || !CurMission) return;
    dt = inDt;
    if (CurMission->MissionType == GameMissionBase::GameplayType::Defense) CountHintTaps();

    bool victory = false;
    bool lossWasTimer = false;
    // The mission stands first in the condition so that it is stepped even without a GameManager;
    // in that case its end is simply not passed on.
    if (CurMission->FrameUpdate(dt, victory, lossWasTimer) && GameManager::Instance) {
        if (victory) {
            GameManager::Instance->MissionWon();
        } else {
            GameManager::Instance->MissionLost(lossWasTimer);
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::V)) ShowMissionHint();
}

// Only the first touch counts, and only in the frame it is lifted, so holding or dragging a finger
// adds one tap and not one per frame. With the default values the 3rd tap shows the hint, and
// after that every 10th, unless ResetTapCount starts the count again.
void MissionManager::CountHintTaps() {
    if (engine::Input::touchCount() <= 0) return;
    if (engine::Input::GetTouch(0).phase != engine::TouchPhase::Ended) return;
    ++tapCount;
    if (tapCount < TapsToRevealGameplayHint) return;
    tapCount = 0;
    // Overwrites the first-time threshold for the rest of this manager's life; Init and
    // StartMission reset the count but not the threshold.
    TapsToRevealGameplayHint = TapsToRevealGameplayHintAgain;
    ShowMissionHint();
}

// The V key leads here in every mission type, not just defense, so a missing HUD or bubble is
// logged and the call ends without effect.
void MissionManager::ShowMissionHint() {
    const DefenseHUD* hud = DefenseHUD::Instance.Get();
    TutorialSpeechBubble* bubble = hud ? hud->TutorialSpeechBubble : nullptr;
    if (!bubble) {
        engine::Log::Error("Tried to show Tutorial Speech Bubble in Defense Mode but found a null instead");
        return;
    }
    bubble->Init();
    // the hint stands at a fixed place of the defense screen, not over a character
    bubble->bUpdatePos = false;
    if (bubble->BubbleContainer) bubble->BubbleContainer->SetPosition(speechBubblePos);
    bubble->Enable();
}

// Opens the modal directly: MissionWon is not called and the mission's own state is not touched.
void MissionManager::AutoWinCheat() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnWinModal();
}

void MissionManager::AutoLoseCheat() {
    if (ModalManager::Instance) ModalManager::Instance->SpawnGameOverModal(false, false);
}

// The counterpart of SetMissionForResume. Without a campaign the hash stays 0.
CurMissionData MissionManager::GetMissionInfo() const {
    CurMissionData data;
    if (SessionData::CampaignData) data.campHash = SessionData::CampaignData->GetHash32();
    data.iMissionIdx = SessionData::Int("MissionKey");
    return data;
}

std::string MissionManager::GetMissionSaveData() const {
    return CurMission ? CurMission->GetSaveData() : std::string();
}

// Gives text such as {"campHash":7,"iMissionIdx":2}; FromJson looks for the same two keys, so they
// have to change together.
std::string MissionManager::ToJson(const CurMissionData& data) {
    nlohmann::ordered_json j;
    j["campHash"] = data.campHash;
    j["iMissionIdx"] = data.iMissionIdx;
    return j.dump();
}

// All or nothing: values are collected in a local copy, and the caller's data is written only once
// both have passed. A missing key is accepted and leaves 0, while a key with an unusable value
// rejects the whole text.
bool MissionManager::FromJson(const std::string& json, CurMissionData& data) {
    // With exceptions switched off, malformed text yields a discarded value, which the object test
    // below turns away together with arrays and plain numbers.
    const auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return false;
    CurMissionData read;
    const auto hash = j.find("campHash");
    if (hash != j.end()) {
        // The type test refuses 2.0, "2" and true before any conversion is tried.
        const auto value = hash->is_number_integer() ? engine::JsonIntegerChecked<uint32_t>(*hash) : std::nullopt;
        if (!value) return false;
        read.campHash = *value;
    }
    const auto idx = j.find("iMissionIdx");
    if (idx != j.end()) {
        const auto value = idx->is_number_integer() ? engine::JsonIntegerChecked<int32_t>(*idx) : std::nullopt;
        if (!value) return false;
        read.iMissionIdx = *value;
    }
    data = read;
    return true;
}

// Every check comes before the first write to SessionData, so a refused text leaves the current
// selection as it was. The text {} parses to hash 0 and index 0 and still has to name an existing
// mission.
bool MissionManager::SetMissionForResume(const std::string& json) {
    CurMissionData data;
    if (!FromJson(json, data)) {
        engine::Log::Error("Stored mission could not be read: {0}", json);
        return false;
    }
    if (!CampaignManager::Instance || !CampaignManager::Instance->CampaignsSO) return false;
    auto campaign = CampaignManager::Instance->CampaignsSO->GetCampaignFromHash(data.campHash);
    // a stored mission that names no mission of this build cannot be resumed
    if (!campaign || !campaign->Campaign || data.iMissionIdx < 0 ||
        static_cast<size_t>(data.iMissionIdx) >= campaign->Campaign->Missions.size() ||
        !campaign->Campaign->Missions[static_cast<size_t>(data.iMissionIdx)]) {
        engine::Log::Error("Stored mission {0} of campaign {1} is not known", data.iMissionIdx, data.campHash);
        return false;
    }
    // These three entries describe one selection and must change together: GetMissionInfo and the
    // result report combine the campaign with MissionKey, while Awake reads CurrentMission.
    SessionData::CampaignData = campaign;
    SessionData::IntDict["MissionKey"] = data.iMissionIdx;
    SessionData::CurrentMission = campaign->Campaign->Missions[static_cast<size_t>(data.iMissionIdx)];
    return true;
}

std::vector<std::shared_ptr<RewardData>> MissionManager::UpdateServerWithMissionResults(int32_t totalSeconds,
                                                                                       int32_t numKills, bool success,
                                                                                       int32_t starCount) {
    if (!CampaignManager::Instance || !CampaignManager::serverEnriched) return {};
    const auto& campaign = SessionData::CampaignData;
    const auto& mission = SessionData::CurrentMission;
    if (!campaign || !mission) {
        engine::Log::Error("Mission results reported without a current mission");
        return {};
    }

    protos::ProtoCampaignMissionSignature signature;
    auto* id = signature.mutable_missionid();
    id->set_type(campaign->ProtoCampaignType());
    id->set_campaign(campaign->CampIndex());
    id->set_mission(SessionData::Int("MissionKey"));
    signature.set_star_count(starCount);

    // A reference to the mission's own pointer, so the record created below is stored on the
    // mission and is there for later runs.
    auto& record = mission->ServerCampaignMissionData;
    if (record) {
        // The larger time stays, after a loss as well as a win: 120 stored and 90 played leaves
        // 120.
        record->set_best_time_in_seconds(std::max(record->best_time_in_seconds(), totalSeconds));
    } else {
        record = std::make_shared<protos::ProtoPlayerMission>();
        record->set_best_time_in_seconds(totalSeconds);
    }

    EventRewardFlags flags;
    flags.success = success;
    // Granted before the completion is stamped below, so during the grant the record does not yet
    // show this run as completed.
    auto granted = mission->GrantRewards(1, signature, totalSeconds, flags, true);

    // A loss leaves the completion time and stars of an earlier win untouched.
    if (success) {
        record->set_completed_at(engine::Clock::UtcNowSeconds());
        record->set_star_count(signature.star_count());
    }

    protos::ProtoCampaignCompleteMissionRequest request;
    auto* identifier = request.mutable_campaign_identifier();
    identifier->set_type(signature.missionid().type());
    identifier->set_campaign(signature.missionid().campaign());
    identifier->set_mission(signature.missionid().mission());
    request.set_time_in_seconds(totalSeconds);
    request.set_number_of_kills(numKills);
    request.set_victory(success);
    *request.mutable_signature() = signature;
    request.set_star_count(signature.star_count());
    // By this point the tutorial has had its record updated and its rewards granted; only the
    // request is left out.
    if (!IsTutorialCampaign(*identifier)) {
        const std::string bytes = request.SerializeAsString();
        if (ServerWrapper::ServerReady) {
            SendReport(bytes);
        } else {
            // Kept before the call is refused: the refusal may start the reconnect that sends it.
            KeepReport(bytes);
            ServerWrapper::ServerCall<protos::ProtoCampaignCompleteMissionResponse>("campaign", "completeMission",
                                                                                    request);
        }
    }
    return granted;
}

// The name is appended without a separator, so BasePath has to end with its own.
std::string MissionManager::KeptReportFileName() { return LoadSaveProgress::BasePath() + "report"; }

// There is a single file, so it holds one report at a time. A failed write is logged and not
// passed to the caller.
void MissionManager::KeepReport(const std::string& bytes) {
    engine::CreateFolder(LoadSaveProgress::BasePath());
    if (!engine::AtomicWrite(KeptReportFileName(), bytes))
        engine::Log::Error("The mission report could not be kept for a later send");
}

void MissionManager::SendReport(const std::string& bytes) {
    protos::ProtoCampaignCompleteMissionRequest request;
    if (!request.ParseFromString(bytes)) return;
    // Set before the call, because a handler that ran inside it would clear the flag first;
    // setting it afterwards would leave it true and block SendKeptReport.
    keptReportOut = true;
    // The handlers capture the bytes by value, since the answer may come after the caller's string
    // is gone.
    ServerWrapper::ServerCall<protos::ProtoCampaignCompleteMissionResponse>(
        "campaign", "completeMission", request,
        [bytes](const protos::ProtoCampaignCompleteMissionResponse&) {
            keptReportOut = false;
            // Only this report's file: a different one kept meanwhile still waits its turn.
            const auto kept = engine::ReadFile(KeptReportFileName());
            if (kept && *kept == bytes) engine::DeleteFile(KeptReportFileName());
        },
        [bytes](const ServerWrapper::Error&) {
            keptReportOut = false;
            KeepReport(bytes);
        });
}

// Does nothing while a report is out, so that a file whose answer is pending is not sent twice.
void MissionManager::SendKeptReport() {
    if (keptReportOut || !ServerWrapper::ServerReady) return;
    const auto bytes = engine::ReadFile(KeptReportFileName());
    if (!bytes) return;
    protos::ProtoCampaignCompleteMissionRequest request;
    if (!request.ParseFromString(*bytes)) {
        // Outside input: a damaged file is dropped, not sent.
        engine::Log::Warning("The kept mission report is damaged and is dropped");
        // Left in place, the unreadable file would be found again on each later call.
        engine::DeleteFile(KeptReportFileName());
        return;
    }
    // The file stays on disk during the send; the success handler deletes it, so an interrupted
    // send can be repeated.
    SendReport(*bytes);
}

int32_t MissionManager::GetAttempts(bool increment) {
    if (!SessionData::CampaignData || !SessionData::IntDict.contains("MissionKey") || !SessionData::CurrentMission) {
        return 1;
    }
    auto& record = SessionData::CurrentMission->ServerCampaignMissionData;
    // Created even for a plain read. A new record counts 0 attempts, so the first call with
    // increment returns 1.
    if (!record) record = std::make_shared<protos::ProtoPlayerMission>();
    if (increment) record->set_total_attempts(record->total_attempts() + 1);
    return record->total_attempts();
}
