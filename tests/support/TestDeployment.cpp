/*
 * Fills a configuration object with fixed entries, installs it process-wide on request, and turns
 * paths relative to the source tree into full ones. TestDeploymentConfig builds a new value on
 * every call, and InstallTestDeploymentConfig hands such a value to SetForTests. SourcePath is
 * independent of both: it uses only the process environment and the engine's install root.
 */
#include "tests/support/TestDeployment.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/io/Folders.h"

Orvane::Platform::DeploymentConfig TestDeploymentConfig() {
    Orvane::Platform::DeploymentConfig config;
    // The service hosts go in as one JSON object under a single key, as game_server_presets does
    // below. Here audience_host names the same host as audience.production_url, so a test that
    // tells requests apart by host alone cannot separate the two.
    config.Set("platform_services", nlohmann::json{
                                        {"authentication_host", "authentication.platform.test"},
                                        {"clans_host", "clans.platform.test"},
                                        {"clan_recommendation_host", "clan-recommendation.platform.test"},
                                        {"cloud_save_host", "cloud-save.platform.test"},
                                        {"configuration_host", "configuration.platform.test"},
                                        {"friends_host", "friends.platform.test"},
                                        {"leaderboards_host", "leaderboards.platform.test"},
                                        {"remote_logging_host", "remote-logging.platform.test"},
                                        {"store_host", "store.platform.test"},
                                        {"telemetry_host", "telemetry.platform.test"},
                                        {"wallet_host", "wallet.platform.test"},
                                        {"audience_host", "liveops.platform.test"},
                                        {"deep_link_host", "deep-link.platform.test"},
                                        {"user_report_host", "user-report.platform.test"},
                                    });
    config.Set("adjust.app_token", "testtoken001");
    config.Set("platform.project_id", "test-project");
    // Production and staging values differ, so a test can see which environment was picked. The
    // remote_config endpoints end in a slash while the tracking and remote asset URLs do not,
    // which matters to a test that compares whole URLs.
    config.Set("remote_config.production_endpoint", "https://remote-config.platform.test/");
    config.Set("remote_config.production_password", "ProductionPasswd");
    config.Set("remote_config.staging_endpoint", "https://remote-config.stag.platform.test/");
    config.Set("remote_config.staging_password", "stagpass");
    config.Set("ab_test.tracking_url", "https://experiments.platform.test");
    config.Set("localization.remote_assets_staging_url", "https://remote-assets.stag.platform.test");
    config.Set("localization.remote_assets_production_url", "https://remote-assets.platform.test");
    config.Set("analytics.app_id", "android-test");
    config.Set("singular.production.key", "test_00000001");
    config.Set("singular.production.secret", "00000000000000000000000000000001");
    config.Set("singular.nonproduction.key", "test_dev_00000002");
    config.Set("singular.nonproduction.secret", "00000000000000000000000000000002");
    config.Set("game_server_presets", nlohmann::json{
                                          {"local_host", "127.0.0.1"},
                                          {"dev_host", "connector.dev.metagame.test"},
                                          {"stag_host", "connector.stag.metagame.test"},
                                          {"prod_host", "connector.metagame.test"},
                                      });
    config.Set("ads.sdk_key", "test-ads-sdk-key");
    // Kept as a string, because a number would lose the leading zeros and become 1.
    config.Set("ads.rewarded_ad_unit_id", "0000000000000001");
    config.Set("time_service.url", "https://time.platform.test/");
    config.Set("audience.production_url", "https://liveops.platform.test");
    config.Set("audience.staging_url", "https://liveops.stag.platform.test");
    config.Set("configuration.disk_cache_key", "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=");
    config.Set("configuration.disk_cache_iv", "AAECAwQFBgcICQoLDA0ODw==");
    config.Set("store.webhook_credential", "dGVvnEc9FQXko54b");
    return config;
}

void InstallTestDeploymentConfig() { Orvane::Platform::DeploymentConfig::SetForTests(TestDeploymentConfig()); }

std::string SourcePath(const std::string& relative) {
    const char* fromEnvironment = std::getenv("ORVANE_SOURCE_DIR");
    // An unset variable gives null and an empty one gives "", and both fall back to the install
    // root. The null test has to come first because the second one dereferences the pointer. With
    // ORVANE_SOURCE_DIR=/work/tree, "config/deploy.json" is looked up below /work/tree.
    const std::string root = fromEnvironment && *fromEnvironment ? fromEnvironment : engine::Folders::InstallRoot();
    return engine::PathCombine(root, relative);
}
