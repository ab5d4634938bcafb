#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (corpus/<target>/) from the tests' own fixtures.

Each seed is the target's selector byte followed by an input the tests use. Run it again after
changing a fixture here; the files are small and checked in.
"""
import hashlib
import json
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))


def hexbytes(text):
    return bytes.fromhex(text.replace(" ", ""))


# Wire bytes from the protocol tests (ProtoCoreResponse is type 0).
CORE_RESPONSES = [
    "",
    "98 01 81 40",
    "98 01 80 80 80 80 F8 FF FF FF FF 01",
    "4A 03 12 01 41 4A 02 30 05 22 02 08 01 2A 02 08 09 3A 02 08 02 92 01 02 20 04",
    "0A 02 6D 31 28 0A 20 07",
    "0A 02 6D 31 28 0A 3A 00",
    "12 00",
    "0A 02 08 03",
    "10 03 22 02 65 6E",
    "4A 04 12 02 C3 28",  # a player name that is not UTF-8
]

JSON_BODIES = [
    "{}",
    "null",
    "[]",
    '{"accountId":"a1","token":"t","player":{"publicId":"p"}}',
    '{"data":{"balances":[{"currency":"gold","amount":5}],"rates":[]}}',
    '{"error":{"code":"NotFound","message":"missing","metadata":{"id":"x","n":3}}}',
    '{"code":"InvalidArgument","message":"bad","details":[{"@type":"resource","name":"r"}]}',
    '{"clans":[{"id":"c","name":"N","members":2}],"next":"tok"}',
    '{"entities":[{"publicID":"p","score":9223372036854775807,"rank":1,"metadata":{"k":[1,2]}}]}',
    '{"url":"https://example.test/l","expiresAt":"2026-01-01T00:00:00Z"}',
    '{"relationships":[{"friend":{"id":"f"},"invite":null}]}',
    '{"scopes":{"main":{"key":"value","n":1.5}},"version":3}',
]

# Bodies for one reader each: (selector, body).
READER_BODIES = [
    (4, '{"documentId":"d","timestampMilli":1e30}'),  # a published document, a time stamp past 64 bits
    (34, '{"code":1e20,"message":"m"}'),  # the configuration error, a status code past 32 bits
    # the remote configuration document with the A/B tests' roots
    (36, '{"KMRABTests":{"tests":[{"name":"shop","group":"b","version":3,"state":"running",'
         '"isKivraExperiment":true}]},"KivraTracking":{"trackingKey":"k","trackingValue":"v"},"other":[1,2]}'),
    (36, '{"KMRABTests":{"tests":[{"version":1e12}]},"KivraTracking":null}'),
    (36, '{"KMRABTests":[]}'),
]

# Replies to the game's own calls: (selector, wire bytes). 0 character update, 1 inbox refresh,
# 2 inbox read, 3 inbox push, 4 gear set-up, 5 gear update, 6 task update, 7 leaderboard rank.
GAME_REPLIES = [
    (0, "08 01"),  # success
    (0, "FF"),  # no message: the failure path
    # success, message "m1" of the known template "gift" (read), message "m2" of an unknown one
    (1, "08 01 12 0C 0A 02 6D 31 12 04 67 69 66 74 18 01 12 08 0A 02 6D 32 12 02 7A 7A"),
    (1, "08 00"),  # refused
    (2, "08 01"),
    (2, "08 00"),  # refused: the read is undone and the game reset
    (3, "0A 0A 0A 02 6D 33 12 04 67 69 66 74"),  # a new message "m3" of "gift"
    (4, "08 01"),
    (5, "08 01"),
    (6, "18 01 20 05 32 02 74 31"),  # count 1, goal 5, task "t1"
    (7, "08 01 10 2A"),  # rank 42
    (7, "08 01 10 FF FF FF FF FF FF FF FF FF 01"),  # rank -1
]

# Values kept from an earlier run: (selector, stored text). 0 the local player profile, 1 the
# waiting purchases, 2 the Apple ID token, 3 the selected language, 4 the legacy "account.json".
STORED_VALUES = [
    (0, '{"name":"Ana","region":"EU","pictureURL":"https://example.test/p.png","accountId":"a1"}'),
    (0, '{"name":5}'),
    (1, '[{"Sku":"gems_100","OrderId":"GPA.1234-5678"},{"Sku":"pass","OrderId":"GPA.9"}]'),
    (1, '[{"Sku":1},null,"x"]'),
    (2, "plain-apple-token"),
    (2, "pv1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"),
    (3, "en"),
    (3, "pt-BR"),
    (3, "../x"),
    (4, '{"Id":"0b6f1e9c-3c2a-4d7e-9f10-2a3b4c5d6e7f","SecurityToken":"plain-secret","ShortId":"s"}'),
    (4, '{"Id":"not-a-uuid"}'),
]

SERVER_ERRORS = [
    (0, "0A 04 63 6F 64 65 12 03 6D 73 67"),  # protobuf: code "code", msg "msg"
    (0, ""),
    (1, '{"code":"E_KICKED","msg":"kicked","metadata":{"reason":"idle","n":2,"b":true,"z":null}}'),
    (1, '{"code":"x","msg":"y"}'),
    (1, '{"code":1,"msg":"y"}'),
]

PREFS = [
    '{"key": {"int": 1}, "other": {"string": "x"}, "f": {"float": 0.5}}',
    "{}",
    '{"key": {"int": 2147483648}, "s": {"string": "\\u00e9"}}',
    "not json",
]

SDK_FILES = [
    (0, '{"$type":"PlatformPlayer","player":{"$type":"PlatformPlayer","accountId":"a"},"sessionCount":3,'
        '"lastSessionStartTimestamp":1700000000,"currentInstall":{},"firstInstall":{}}'),
    (0, '{"sessionCount":-1}'),
    (1, '{"AccountId":"a","SecurityToken":"pv1:AAAA","Providers":[{"Type":1,"Id":"g"}]}'),
    (1, "null"),
    (2, '{"n1":{"fireDate":"2026-01-01T10:00:00","channelId":"c","campaignId":null}}'),
    (2, '{"n1":{"fireDate":"not a date"}}'),
    (3, '{"MemberScoreAndRank:board:member":{"WriteTime":9999999999999,"Entities":[{"publicID":"member","score":1,"rank":2}]}}'),
    (4, "\x00" * 16),
    (4, '{"key":"value"}'),
    (5, '{"name":"n","accountId":"0b6f1e9c-3c2a-4d7e-9f10-2a3b4c5d6e7f","privateId":"p",'
        '"publicId":"7c1d2e3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f","authenticationToken":"legacy-plain","banReason":null}'),
    (5, '{"accountId":"0b6f1e9c-3c2a-4d7e-9f10-2a3b4c5d6e7f","authenticationToken":"pv1:AAAAAAAAAAAAAAAAAAAAAAAA"}'),
    (5, '{"accountId":"not-a-uuid","name":7}'),
    (6, '{"build_time_languages":["en","fr","../x"],"kmr_i18n_version":"1.2.3","using_keep_file":true}'),
    (6, '{"build_time_languages":[1],"kmr_i18n_version":"1.0"}'),
    (7, '{"kmr_i18n_version":"1.0.1","hello":"Hello {0}"}\n--\n'
        '{"url":"https://example.test/en.json","language":"en","version":3,"assetSize":12,"metadata":{"k":"v"}}'),
    (7, '{"kmr_i18n_version":"x.y","hello":5}\n--\n{"version":"3"}'),
    (7, '{"kmr_i18n_version":"1.0"}\n--\n{"version":9223372036854775808,"assetSize":1e48}'),
]

# The resume save's key of its squad-names part, as the game has it built in.
RESUME_INITIAL_KEY = bytes([0x4B, 0x72, 0x1D, 0xE6, 0x39])


def resume_part(index, text, key):
    """A resume save part file: the scrambled MD5 digest of the text, then the scrambled text."""
    def scramble(data):
        return bytes(b ^ (index & 0xFF) ^ key[j % len(key)] for j, b in enumerate(data))
    data = text.encode()
    return scramble(hashlib.md5(data).digest()) + scramble(data)


def resume_save(generation):
    """A whole resume save: the five parts and the manifest sealing them (none for generation
    None, the layout of earlier builds), joined as the game_local_files target splits them."""
    key = b"3a:b:c"
    parts = [
        resume_part(0, '{"campHash":1,"iMissionIdx":0}', key),
        resume_part(1, '{"fMissionTime":12.5}', key),
        resume_part(2, '{"iCurDestIdx":1,"iRandomizedDestIndices":[2,0,1]}', key),
        resume_part(3, '{"squads":[{"iXPLevel":1,"Hashes":[1],"iKillCounts":[2],"fHealths":[50.0]}]}', key),
        resume_part(4, "33a:b:c", RESUME_INITIAL_KEY),
    ]
    manifest = b""
    if generation is not None:
        manifest = json.dumps({"state": "complete", "generation": generation,
                               "parts": [p[:16].hex() for p in parts]}, separators=(",", ":")).encode()
    return b"\n--\n".join(parts + [manifest]).decode("latin-1")


GAME_FILES = [
    (0, '{"Id":"a","SecurityToken":"plain-secret","ShortId":"s"}'),
    (0, '{"Id":null}'),
    (1, "\x00" * 52),
    (1, "\x00" * 11),
    (2, '{"m":1}\n--\n{"fMissionTime":40.0}\n--\n{"iCurDestIdx":2}\n--\n[]\n--\n3abc\n--\n{}'),
    (2, resume_save(1)),
    (2, resume_save(None)),
]


# The designer files in the order of the designer_content target's readers.
CONTENT_FILES = [
    "Configs/RewardDataConfig.json", "Configs/GachaRewardDataConfig.json", "Configs/EnergyConfig.json",
    "Configs/ShardsConfig.json", "Configs/CharacterLevelingConfig.json", "Configs/DailyLoginConfig.json",
    "Configs/PlayerExperienceConfig.json", "Configs/NotificationsConfig.json", "Configs/Tasks.json",
    "Configs/LeaderboardConfig.json", "Configs/MilestoneConfig.json", "Configs/PowerMilestonesConfig.json",
    "Configs/ChallengeConfig.json", "Configs/CurrencyConfig.json", "Configs/ArenaConfig.json",
    "Configs/OfferConfig.json", "Configs/InboxConfig.json", "ordnance.json", "enemies.json", "characters.json",
    "campaigns.json", "missions/first_contact.json", "missions/hold_the_line.json", "missions/clear_the_block.json",
    "missions/the_brute.json", "missions/tutorial.json", "pickups.json", "maps.json", "scenes.json",
    "missions/run_for_it.json", "missions/hold_the_gate.json", "missions/night_watch.json", "arena.json",
    "destructibles.json",
]


def shipped(relative):
    with open(os.path.join(HERE, "..", "..", "content", relative), "rb") as f:
        return f.read()


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for i, data in enumerate(seeds):
        with open(os.path.join(folder, "seed-%02d" % i), "wb") as out:
            out.write(data)


def main():
    write("protocol_replies", [b"\x00" + hexbytes(h) for h in CORE_RESPONSES] +
          [bytes([t]) + hexbytes(CORE_RESPONSES[3]) for t in range(1, 41)])
    write("rest_bodies", [bytes([t]) + body.encode() for t in range(36) for body in JSON_BODIES[:1]] +
          [bytes([t]) + body.encode() for t, body in enumerate(JSON_BODIES)] +
          [bytes([t]) + body.encode() for t, body in READER_BODIES])
    write("server_error_payloads",
          [bytes([f]) + (hexbytes(p) if f == 0 else p.encode()) for f, p in SERVER_ERRORS])
    write("prefs_file", [p.encode() for p in PREFS])
    write("sdk_local_files", [bytes([t]) + p.encode("latin-1") for t, p in SDK_FILES])
    write("game_local_files", [bytes([t]) + p.encode("latin-1") for t, p in GAME_FILES])
    write("game_replies", [bytes([t]) + hexbytes(h) for t, h in GAME_REPLIES])
    write("stored_values", [bytes([t]) + p.encode() for t, p in STORED_VALUES])
    write("designer_content", [bytes([t]) + shipped(name) for t, name in enumerate(CONTENT_FILES)])


if __name__ == "__main__":
    main()
