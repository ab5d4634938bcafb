/*
 * Checks one offer record before export: first that its picture fits the image type, then, for a
 * specific end time, the end and start dates, stopping at the first failure.
 */
#include "game/meta/OfferInfo.h"

#include "game/meta/OfferCalendar.h"

bool OfferInfo::ExportPreCheckOffer(std::string& error) {
    if (ImageType == protos::External) {
        OfferTexture.reset();
    } else if (!OfferTexture) {
        error = "offer has no texture";
        return false;
    }
    if (OfferDuration == protos::SpecificEndTime) {
        if (!OfferCalendar::IsValidDate(EndYear, EndMonth, EndDay)) {
            error = "Invalid End Day Picked";
            return false;
        }
        if (!OfferCalendar::IsValidDate(StartYear, StartMonth, StartDay)) {
            error = "Invalid Start Day Picked";
            return false;
        }
    }
    return true;
}
