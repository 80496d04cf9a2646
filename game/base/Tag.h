/*
 * Holds the tag strings as compile-time constants, grouped in nested structs that follow the
 * slashes in the text. Each complete tag is written out in full rather than joined from its
 * group's beginning, so renaming a group means changing its beginning and every tag under it
 * together.
 */
#pragma once

namespace App {

// Tags by which code finds objects. `Fixed` and `Prefix` are the common beginnings of a group.
struct Tag {
    static constexpr const char* Camera = "MainCamera";
    static constexpr const char* CountDown = "CountDown";
    static constexpr const char* CanvasUI = "CanvasUI";

    // "Unit/Enemy" is also the beginning of "Unit/EnemyShell", so telling them apart takes a
    // comparison of the whole string; a prefix test is only good for the group with Fixed.
    struct Unit {
        static constexpr const char* Fixed = "Unit/";
        static constexpr const char* Player = "Unit/Player";
        static constexpr const char* Shell = "Unit/Shell";
        static constexpr const char* Enemy = "Unit/Enemy";
        static constexpr const char* EnemyShell = "Unit/EnemyShell";
    };

    struct Pooler {
        static constexpr const char* Fixed = "Pooler/";
        static constexpr const char* Shell = "Pooler/Shell";
        static constexpr const char* Enemy = "Pooler/Enemy";
        // The word order is the reverse of Unit::EnemyShell, so one tag can't be derived from the
        // other by swapping the group.
        static constexpr const char* ShellEnemy = "Pooler/ShellEnemy";
    };

    // Fixed is the outer part and each Prefix only the middle part, without "Tutorial/". Fixed,
    // then Result::Prefix, then "Retry" spell "Tutorial/Result/Retry".
    struct Tutorial {
        static constexpr const char* Fixed = "Tutorial/";
        struct Result {
            static constexpr const char* Prefix = "Result/";
            static constexpr const char* Custom = "Tutorial/Result/Custom";
            static constexpr const char* Retry = "Tutorial/Result/Retry";
            static constexpr const char* Gacha = "Tutorial/Result/Gacha";
        };
        struct Enhancement {
            static constexpr const char* Prefix = "Enhancement/";
            // The underscore is needed because C++ forbids a static data member with the name of
            // its own class. GachaBtn in the Gacha group avoids the same clash.
            static constexpr const char* _Enhancement = "Tutorial/Enhancement/Enhancement";
            static constexpr const char* Equipment = "Tutorial/Enhancement/Equipment";
            static constexpr const char* Back = "Tutorial/Enhancement/Back";
        };
        struct Equipment {
            static constexpr const char* Prefix = "Equipment/";
            static constexpr const char* Slot2 = "Tutorial/Equipment/Slot2";
            static constexpr const char* WeaponList = "Tutorial/Equipment/WeaponList";
            static constexpr const char* Back = "Tutorial/Equipment/Back";
        };
        struct WeaponDetail {
            static constexpr const char* Prefix = "WeaponDetail/";
            // A different tag from Enhancement::Equipment; the last part repeats between groups,
            // as Back does, and only the full text is distinct.
            static constexpr const char* Equipment = "Tutorial/WeaponDetail/Equipment";
            static constexpr const char* Enhancement = "Tutorial/WeaponDetail/Enhancement";
            static constexpr const char* Back = "Tutorial/WeaponDetail/Back";
        };
        struct Gacha {
            static constexpr const char* Prefix = "Gacha/";
            static constexpr const char* GachaBtn = "Tutorial/Gacha/Gacha";
            static constexpr const char* Back = "Tutorial/Gacha/Back";
        };
        struct Hud {
            static constexpr const char* Prefix = "Hud/";
            static constexpr const char* WeaponGauge = "Tutorial/Hud/WeaponGauge";
            static constexpr const char* WeaponGaugeFull = "Tutorial/Hud/WeaponGaugeFull";
        };
    };
};

}  // namespace App
