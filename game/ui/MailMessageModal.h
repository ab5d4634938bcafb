#pragma once

#include "engine/core/Object.h"
#include "game/ui/MailMessageBase.h"

// A plain inbox message: opening it marks it read.
class MailMessageModal : public engine::Cloneable<MailMessageModal, MailMessageBase> {
public:
    void Initialize(MailItemView* row) override;
};
