/*
 * Builds the id-indexed hash and validity tables from the designer's list. Both are cleared first,
 * so a repeated Init keeps no old entries.
 */
#include "game/presentation/CommonAudio.h"

#include "game/presentation/SFXManager.h"

void CommonAudio::Init(SFXManager& manager) const {
    AudioHashes = {};
    AudioIsValid = {};
    for (const CommonAudioData& entry : Lookups) {
        const auto id = static_cast<int32_t>(entry.enumId);
        if (id < 0 || id >= NumIds) continue;
        // The last entry for an id wins, so an empty one also cancels an earlier record.
        if (!entry.Data) {
            AudioHashes[id] = Hash32{};
            AudioIsValid[id] = false;
            continue;
        }
        entry.Data->HashName = Hash32::Compute(entry.Data->InternalIdentifier);
        AudioHashes[id] = entry.Data->HashName;
        AudioIsValid[id] = true;
        manager.AddCommonAudioToList(entry.Data);
    }
}
