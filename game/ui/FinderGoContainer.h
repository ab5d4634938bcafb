#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "protobuf/tasks.pb.h"

namespace Orvane::Localization {
class LocalizedText;
}

// The title and description keys of one kind of go-to row (designer texts).
struct FinderGoInfo {
    std::string Title;
    std::string Description;
};

// A go-to row of the finder: a task list, the store, the vault or the rush that gives the wanted
// thing; its button leads there.
class FinderGoContainer : public engine::Cloneable<FinderGoContainer> {
public:
    enum class GoToType : int32_t { Tasks = 0, Store = 1, Rush = 2, Challenges = 3, Gacha = 4 };

    // A row leading to the task modal at that task list.
    void InitializeTasks(protos::ProtoTaskType inTaskType, const std::string& taskDescription);
    // A row leading to the store, the vault, the rush or the challenges, with that kind's texts.
    void Initialize(GoToType location);
    // The button handler. The challenges kind leads nowhere.
    void GoTo();

    FinderGoInfo RushInfo{"Rush", "Rush your patrol to earn it now"};
    FinderGoInfo StoreInfo{"Store", "Buy it in the store"};
    FinderGoInfo GachaInfo{"Vault", "Find it in the vault"};
    FinderGoInfo ChallengeInfo{"Challenges", "Win it in the daily challenges"};

    // Designer parts; each may be absent.
    engine::ObjRef<Orvane::Localization::LocalizedText> Title;
    engine::ObjRef<Orvane::Localization::LocalizedText> TaskDescriptionText;

    protos::ProtoTaskType taskType = protos::Daily;
    GoToType goToLocation = GoToType::Tasks;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};
