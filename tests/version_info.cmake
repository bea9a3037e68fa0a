# The engine tests carry version information, so they can read their own back.
talvek_version_info(test_engine_core NAME "Talvek tests\\engine core" VERSION 1.2.3.4
                    PRODUCT_VERSION 7.8 DESCRIPTION "Engine core tests \"quoted\"")
