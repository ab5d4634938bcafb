#pragma once

// One character of the player's roster with its server record.
class CharData;
