#pragma once

// One mission entry of a campaign.
class CampMissionData;
