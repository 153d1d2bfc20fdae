// The bytes of the settings file after a first start.
#pragma once

namespace kelvo::testing_support {

// What the first-run set-up writes.
inline constexpr const char* FirstRunFile =
    "[Kelvo]\r\nStats=ok\r\n"
    "[Commandes]\r\nCommande 1=1\r\nCommande 2=2\r\nCommande 3=2\r\n"
    "[Sensibilit\xE9s]\r\nCommande 1=10\r\nCommande 2=10\r\nCommande 3=10\r\n"
    "[Skin]\r\nType=2\r\n";

// The same once the start-up has written the skin back, as it does at every start.
inline constexpr const char* StartedFile =
    "[Kelvo]\r\nStats=ok\r\n"
    "[Commandes]\r\nCommande 1=1\r\nCommande 2=2\r\nCommande 3=2\r\n"
    "[Sensibilit\xE9s]\r\nCommande 1=10\r\nCommande 2=10\r\nCommande 3=10\r\n"
    "[Skin]\r\nType= 2\r\n";

}  // namespace kelvo::testing_support
