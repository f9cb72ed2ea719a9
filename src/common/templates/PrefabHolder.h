/*
 * Maps a JSON registry of object templates onto nested plain structs, so that game code picks a
 * template by member instead of by path. Each struct has a static Fields function that hands a
 * visitor pairs of JSON key and member, and the outer class hands over whole groups in the same
 * way, so the keys follow the nesting of the structs. A load call has to fill the object before
 * anything is looked up, by direct member access or through the getters that map an enumeration
 * value to a template. A reference can still be null after loading, so users have to allow for
 * that.
 */
#pragma once
#include "common/events/GameEventType.h"
#include "common/items/ItemRequiredType.h"
#include "common/json/JsonFields.h"
#include "common/level/LevelEvents.h"
#include "ecs/ravi/Injection.h"
#include "engine/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ravi {

// An object template named by the registry; null while its file does not exist.
using TemplateRef = common::JsonTemplateRef;

// The registry of object templates that game code instantiates at run time, read from a JSON
// asset that names each template's file (a path under assets/). The comment on a field names
// the provider on the template's root that the instantiating code relies on. Nothing writes it
// after loading.
class PrefabHolder final : public Ecs::Injectable {
public:
    // A group of one member still gets its own struct, because the outer class passes it to the
    // visitor as a single value under the group's key.
    struct FailOfferPrefabs {
        TemplateRef fillDotPrefab; // FillDotProvider
        // S is deduced from the argument, so one listing serves a const object and a mutable one;
        // a visitor can assign to the member only when the object is mutable. A new member must be
        // added here as well as declared, since this call is what ties it to its JSON key.
        template <class S, class V> static void Fields(S& s, V&& v) { v("fillDotPrefab", s.fillDotPrefab); }
    };
    struct TooltipPrefabs {
        TemplateRef tooltipRewardDisplayPrefab; // TooltipRewardDisplayProvider
        TemplateRef tooltipPrefab;              // TooltipProvider
        // The key strings repeat the member names exactly. Renaming a member alone compiles and
        // keeps the asset readable, while changing a key also means changing the asset.
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("tooltipRewardDisplayPrefab", s.tooltipRewardDisplayPrefab);
            v("tooltipPrefab", s.tooltipPrefab);
        }
    };
    // Three variants of the reward popup and the object for a reward. The popups rely on the same
    // provider type, so code that can open one can open the others, and the choice between them is
    // only a choice of member.
    struct RewardPopupPrefabs {
        TemplateRef rewardPopupProvider;             // PopupProvider
        TemplateRef rewardPopupWithChestProvider;    // PopupProvider
        TemplateRef rewardPopupCityCompleteProvider; // PopupProvider
        TemplateRef rewardUIObject;                  // RewardUIObject
        // All four members have the same C++ type, so a key paired with the wrong member would
        // compile and show up only as the wrong object on screen. Check each pair when editing.
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("rewardPopupProvider", s.rewardPopupProvider);
            v("rewardPopupWithChestProvider", s.rewardPopupWithChestProvider);
            v("rewardPopupCityCompleteProvider", s.rewardPopupCityCompleteProvider);
            v("rewardUIObject", s.rewardUIObject);
        }
    };
    // One entry of a list that is searched by item type, in contrast to the fixed members of the
    // other groups.
    struct ItemUIPrefabData {
        // Has to stay the same string as the key given to the visitor for itemType below; the two
        // are separate literals, so the compiler does not notice when only one is changed.
        static constexpr std::string_view kJsonKey = "itemType"; // an entry without one is skipped
        // The default is an ordinary enumerator, so an entry that never received a type could not
        // be told from one that names Health. That is why the key is required.
        ItemRequiredType itemType = ItemRequiredType::Health;
        TemplateRef prefab; // ItemUIProvider
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("itemType", s.itemType);
            v("prefab", s.prefab);
        }
    };
    // Wraps the list in a struct, so the same key occurs at two levels: the outer class passes
    // this struct as itemUIPrefabs, and the struct passes its vector as itemUIPrefabs again. The
    // asset needs both levels. There is no lookup here, so a user has to search the vector and
    // handle a type that has no entry.
    struct ItemUIPrefabs {
        std::vector<ItemUIPrefabData> itemUIPrefabs;
        template <class S, class V> static void Fields(S& s, V&& v) { v("itemUIPrefabs", s.itemUIPrefabs); }
    };
    // The popup and the avatar element are separate templates, and either can be null while the
    // other is present, so test the one about to be instantiated.
    struct ProfilePrefabs {
        TemplateRef profilePopupProvider;       // PopupProvider
        TemplateRef selectableAvatarUIProvider; // SelectableAvatarUIProvider
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("profilePopupProvider", s.profilePopupProvider);
            v("selectableAvatarUIProvider", s.selectableAvatarUIProvider);
        }
    };
    // The popup and its pieces come from different templates with different root providers; a file
    // named under the wrong key would load but lack the component its user asks for.
    struct SpinPopupPrefabs {
        TemplateRef spinPopupProvider; // PopupProvider
        TemplateRef spinPiecePrefab;   // SpinPiece
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("spinPopupProvider", s.spinPopupProvider);
            v("spinPiecePrefab", s.spinPiecePrefab);
        }
    };
    struct VideoMeterPopupPrefabs {
        TemplateRef videoMeterPopupProvider; // PopupProvider
        TemplateRef videoMeterProgressPiece; // VideoMeterProgressPiece
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("videoMeterPopupProvider", s.videoMeterPopupProvider);
            v("videoMeterProgressPiece", s.videoMeterProgressPiece);
        }
    };
    // The parts used by the battle pass, apart from its main popup, which is held in
    // GameEventPrefabs.
    struct BattlePassPrefabs {
        TemplateRef fullScreenInfoWindowPrefab;   // FullScreenInfoWindowProvider
        TemplateRef scrollHeaderPrefab;           // BattlePassScrollHeaderProvider
        TemplateRef scrollItemPrefab;             // BattlePassScrollItemProvider
        TemplateRef scrollItemLevelPrefab;        // BattlePassScrollItemLevel
        TemplateRef rewardItemPrefab;             // RewardItemProvider
        // Relies on the general PopupProvider, while the offer window below relies on a provider
        // type of its own, so the two window templates cannot be exchanged.
        TemplateRef goldPassPurchaseWindowPrefab; // PopupProvider
        TemplateRef battlePassOfferWindowPrefab;  // BattlePassOfferWindowProvider
        // The same key appears in the groups of other events. It stays unambiguous because each
        // group is visited as its own value, but the provider expected here is specific to this
        // event.
        TemplateRef homeScreenParticle;           // BattlePassHomeScreenParticleProvider
        TemplateRef areYouSureWindowPrefab;       // AreYouSureWindowProvider
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("fullScreenInfoWindowPrefab", s.fullScreenInfoWindowPrefab);
            v("scrollHeaderPrefab", s.scrollHeaderPrefab);
            v("scrollItemPrefab", s.scrollItemPrefab);
            v("scrollItemLevelPrefab", s.scrollItemLevelPrefab);
            v("rewardItemPrefab", s.rewardItemPrefab);
            v("goldPassPurchaseWindowPrefab", s.goldPassPurchaseWindowPrefab);
            v("battlePassOfferWindowPrefab", s.battlePassOfferWindowPrefab);
            v("homeScreenParticle", s.homeScreenParticle);
            v("areYouSureWindowPrefab", s.areYouSureWindowPrefab);
        }
    };
    // The parts used by the win streak event. Members marked as not read are still listed in
    // Fields, so their keys in the asset keep a place to go.
    struct WinStreakPrefabs {
        TemplateRef winStreakRewardPrefab;  // WinStreakRewardProvider; not read
        TemplateRef winStreakStepPrefab;    // WinStreakStepProvider
        TemplateRef ladderTopPrefab;        // transform; not read
        TemplateRef winStreakSuccessPrefab; // WinStreakSuccessAnimProvider
        // The root needs no named provider, unlike the battle pass member of the same name, so
        // code written for one of them does not fit the other.
        TemplateRef homeScreenParticle;     // entity-converting object
        TemplateRef winStreakFooterPrefab;  // WinStreakFooterProvider
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("winStreakRewardPrefab", s.winStreakRewardPrefab);
            v("winStreakStepPrefab", s.winStreakStepPrefab);
            v("ladderTopPrefab", s.ladderTopPrefab);
            v("winStreakSuccessPrefab", s.winStreakSuccessPrefab);
            v("homeScreenParticle", s.homeScreenParticle);
            v("winStreakFooterPrefab", s.winStreakFooterPrefab);
        }
    };
    // Has the same shape as LeaguesPrefabs, but the multiplier and info window keys carry the
    // event's name, so a JSON block copied from one event to the other needs those two keys
    // changed.
    struct BullseyePrefabs {
        TemplateRef inGameNotificationPrefab;           // InGameNotificationProvider
        TemplateRef rankUpdateAnim;                     // animator
        TemplateRef bullseyeMultiplierUpdateAnimPrefab; // BullseyeMultiplierChangeAnimProvider
        TemplateRef homeScreenParticle;                 // entity-converting object
        // Declared together because they share a type and a use, yet each needs its own line in
        // Fields and can be null on its own.
        TemplateRef readyPanel, startedPanel, finishedPanel, bullseyeInfoWindowPrefab; // UI rectangles
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("inGameNotificationPrefab", s.inGameNotificationPrefab);
            v("rankUpdateAnim", s.rankUpdateAnim);
            v("bullseyeMultiplierUpdateAnimPrefab", s.bullseyeMultiplierUpdateAnimPrefab);
            v("homeScreenParticle", s.homeScreenParticle);
            v("readyPanel", s.readyPanel);
            v("startedPanel", s.startedPanel);
            v("finishedPanel", s.finishedPanel);
            v("bullseyeInfoWindowPrefab", s.bullseyeInfoWindowPrefab);
        }
    };
    // Kept as a separate type from BullseyePrefabs, so a change to the common members, such as the
    // three panels, has to be made in both.
    struct LeaguesPrefabs {
        TemplateRef inGameNotificationPrefab;          // InGameNotificationProvider
        TemplateRef rankUpdateAnim;                    // animator
        TemplateRef leaguesMultiplierUpdateAnimPrefab; // LeaguesMultiplierChangeAnimProvider
        TemplateRef homeScreenParticle;                // entity-converting object
        TemplateRef readyPanel, startedPanel, finishedPanel, leaguesInfoWindowPrefab; // UI rectangles
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("inGameNotificationPrefab", s.inGameNotificationPrefab);
            v("rankUpdateAnim", s.rankUpdateAnim);
            v("leaguesMultiplierUpdateAnimPrefab", s.leaguesMultiplierUpdateAnimPrefab);
            v("homeScreenParticle", s.homeScreenParticle);
            v("readyPanel", s.readyPanel);
            v("startedPanel", s.startedPanel);
            v("finishedPanel", s.finishedPanel);
            v("leaguesInfoWindowPrefab", s.leaguesInfoWindowPrefab);
        }
    };
    // The info window key here has no event prefix, unlike the one in BullseyePrefabs and
    // LeaguesPrefabs; TreasureClimbPrefabs and BalloonRacePrefabs use the short form too.
    struct TugOfWarPrefabs {
        TemplateRef inGameNotificationPrefab; // InGameNotificationProvider
        TemplateRef homeScreenParticle;       // entity-converting object
        TemplateRef infoWindowPrefab;         // UI rectangle
        TemplateRef battleReadyPanelPrefab;   // TugOfWarBattleReadyPanelProvider; not read
        TemplateRef battlePanelPrefab;        // TugOfWarBattlePanelProvider; not read
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("inGameNotificationPrefab", s.inGameNotificationPrefab);
            v("homeScreenParticle", s.homeScreenParticle);
            v("infoWindowPrefab", s.infoWindowPrefab);
            v("battleReadyPanelPrefab", s.battleReadyPanelPrefab);
            v("battlePanelPrefab", s.battlePanelPrefab);
        }
    };
    struct TreasureClimbPrefabs {
        TemplateRef inGameNotificationPrefab; // InGameNotificationProvider
        TemplateRef homeScreenParticle;       // entity-converting object
        TemplateRef infoWindowPrefab;         // UI rectangle
        // Opened through the general PopupProvider, whereas failPopUpPrefab below needs a provider
        // made for this event, although both are popups by name.
        TemplateRef startPopUpPrefab;         // PopupProvider
        TemplateRef avatarPrefab;             // TreasureClimbAvatarProvider
        TemplateRef failPopUpPrefab;          // TreasureClimbMenuFailPopUpProvider
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("inGameNotificationPrefab", s.inGameNotificationPrefab);
            v("homeScreenParticle", s.homeScreenParticle);
            v("infoWindowPrefab", s.infoWindowPrefab);
            v("startPopUpPrefab", s.startPopUpPrefab);
            v("avatarPrefab", s.avatarPrefab);
            v("failPopUpPrefab", s.failPopUpPrefab);
        }
    };
    // Follows TreasureClimbPrefabs with two differences: an additional avatar for use inside a
    // level, and avatarBalloonPrefab in place of avatarPrefab.
    struct BalloonRacePrefabs {
        TemplateRef inGameNotificationPrefab; // InGameNotificationProvider
        TemplateRef inGameAvatarPrefab;       // BalloonRaceInGameAvatarProvider
        TemplateRef homeScreenParticle;       // entity-converting object
        TemplateRef infoWindowPrefab;         // UI rectangle
        TemplateRef startPopUpPrefab;         // PopupProvider
        // Not the same template as inGameAvatarPrefab: the two roots carry different provider
        // types, so each suits only the code that asks for its own.
        TemplateRef avatarBalloonPrefab;      // BalloonRaceAvatarProvider
        TemplateRef failPopUpPrefab;          // BalloonRaceMenuFailPopUpProvider
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("inGameNotificationPrefab", s.inGameNotificationPrefab);
            v("inGameAvatarPrefab", s.inGameAvatarPrefab);
            v("homeScreenParticle", s.homeScreenParticle);
            v("infoWindowPrefab", s.infoWindowPrefab);
            v("startPopUpPrefab", s.startPopUpPrefab);
            v("avatarBalloonPrefab", s.avatarBalloonPrefab);
            v("failPopUpPrefab", s.failPopUpPrefab);
        }
    };
    // One entry of the list that GetIconParticle looks through, pairing an event type with its
    // particle.
    struct GameEventIconParticle {
        // Must match the literal passed for type in Fields below, as with the item entries.
        static constexpr std::string_view kJsonKey = "type"; // an entry without one is skipped
        // Empty marks an entry that has not been given an event yet.
        GameEventType type = GameEventType::Empty;
        // Can be null in an entry whose type is set, when the named file does not exist.
        TemplateRef particle;
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("type", s.type);
            v("particle", s.particle);
        }
    };
    // What the live events have in common: their main popups and icon particles. The smaller parts
    // of an event are in its own group, so adding an event usually touches both places.
    struct GameEventPrefabs {
        TemplateRef plusOnePrefab; // HomeSceneIconPlusOneProvider
        // The main popup of each live event (PopupProvider).
        TemplateRef battlePassPopUpPrefab, winStreakPopUpPrefab, bullseyePopUpPrefab, tugOfWarPopUpPrefab,
            leaguesPopUpPrefab, treasureClimbPopUpPrefab, balloonRacePopUpPrefab;
        // Order matters when a type occurs twice, because the earlier entry is the one found. A
        // null result from the lookup has two possible causes, no entry for the type or an entry
        // whose template is missing, and callers cannot tell them apart.
        std::vector<GameEventIconParticle> iconParticles;

        // The particle of the first entry of that type; null when none matches.
        TemplateRef GetIconParticle(GameEventType type) const;

        // Popups are fixed members with a key each, while iconParticles is passed as one vector,
        // so the visitor has to handle lists of structs as well as single references.
        template <class S, class V> static void Fields(S& s, V&& v) {
            v("plusOnePrefab", s.plusOnePrefab);
            v("battlePassPopUpPrefab", s.battlePassPopUpPrefab);
            v("winStreakPopUpPrefab", s.winStreakPopUpPrefab);
            v("bullseyePopUpPrefab", s.bullseyePopUpPrefab);
            v("tugOfWarPopUpPrefab", s.tugOfWarPopUpPrefab);
            v("leaguesPopUpPrefab", s.leaguesPopUpPrefab);
            v("treasureClimbPopUpPrefab", s.treasureClimbPopUpPrefab);
            v("balloonRacePopUpPrefab", s.balloonRacePopUpPrefab);
            v("iconParticles", s.iconParticles);
        }
    };

    TemplateRef colorSlotPrefab;            // ColorSlotProvider
    TemplateRef colorSlotModulePrefab;      // ColorSlotModuleProvider
    TemplateRef screwPrefab;                // ScrewProvider; not read
    TemplateRef panelPrefab;                // PanelProvider; not read
    TemplateRef holePrefab;                 // Hole; not read
    // This and colorSwapRopeProvider rely on the same provider type, so the code that sets up a
    // rope can work with either template.
    TemplateRef ropeProvider;               // RopeProvider
    TemplateRef colorSwapRopeProvider;      // RopeProvider
    TemplateRef swapRopeCarrierProvider;    // SwapRopeCarrierProvider
    TemplateRef swapPunchParticle;          // not read
    TemplateRef ropePieceProvider;          // RopePieceProvider
    TemplateRef ropeHolderProvider;         // RopeHolderProvider
    TemplateRef ropePopParticle;            // particle burst
    TemplateRef panelShatterParticle;       // particle burst
    TemplateRef slotModuleCompleteParticle; // not read
    TemplateRef keyPrefab;                  // KeyProvider
    // A path string and not a template reference, so the test for a missing image is empty() and
    // not a null check.
    std::string keySingleImage;             // sprite (image path); empty while the file is missing
    TemplateRef lockImagePrefab;            // LockImageProvider
    TemplateRef iapPurchasingUIPrefab;      // IAPPurchasingUIProvider
    TemplateRef bonusSlotProvider;          // BonusSlotProvider
    TemplateRef powerUpPurchasePanel;       // PopupProvider
    TemplateRef settingsPopup;              // PopupProvider
    TemplateRef shopPopup;                  // PopupProvider
    TemplateRef removeAdsPopUp;             // RemoveAdsPopupProvider
    TemplateRef outOfLivesPopUpProvider;    // PopupProvider
    TemplateRef failMenuPopUpProvider;      // PopupProvider
    TemplateRef metaUiPopUpProvider;        // PopupProvider
    TemplateRef tryAgainPopUpProvider;      // PopupProvider
    TemplateRef hardLevelMenu;              // HardLevelMenuProvider
    TemplateRef timerLevelMenu;             // TimerLevelMenuProvider
    TemplateRef iceBodyProvider;            // IceBodyProvider
    TemplateRef bombBodyProvider;           // BombBodyProvider
    TemplateRef shutterBodyProvider;        // ShutterBodyProvider
    TemplateRef chainProvider;              // ChainProvider
    TemplateRef chainPieceProvider;         // ChainPieceProvider
    TemplateRef chainHolderProvider;        // ChainHolderProvider
    TemplateRef miniChainProvider;          // MiniChainProvider
    TemplateRef newFeaturePopUpProvider;    // NewFeaturePopUpProvider
    TemplateRef bombExplosionParticle;
    // Fail-popup contents, in FailType order (OutOfSlots, BombExploded, IceLast, ShutterLast, TimeOut).
    TemplateRef slotFailContent, bombFailContent, iceFailContent, shutterFailContent, timeOutFailContent;
    TemplateRef throwableScrewParticlePrefab; // ThrowableParticleProvider
    // The groups are held by value, so a group itself is never null and can be reached without a
    // check; only the references inside it, or the lists, can be empty.
    FailOfferPrefabs failOfferPrefabs;
    BattlePassPrefabs battlePassPrefabs;
    WinStreakPrefabs winStreakPrefabs;
    BullseyePrefabs bullseyePrefabs;
    TugOfWarPrefabs tugOfWarPrefabs;
    LeaguesPrefabs leaguesPrefabs;
    TreasureClimbPrefabs treasureClimbPrefabs;
    BalloonRacePrefabs balloonRacePrefabs;
    // Holds a getter as well as data, so use GetIconParticle on this member instead of walking
    // iconParticles again.
    GameEventPrefabs gameEventPrefabs;
    TooltipPrefabs tooltipPrefabs;
    RewardPopupPrefabs rewardPopupPrefabs;
    ItemUIPrefabs itemUIPrefabs;
    SpinPopupPrefabs spinPopupPrefabs;
    VideoMeterPopupPrefabs videoMeterPopupPrefabs;
    ProfilePrefabs profilePrefabs;

    // The fail-popup content of a reason; null for Retry (no content of its own) and unknown values.
    TemplateRef GetFailContent(Game::ManagerSystem::FailType type) const;

    // Reads the asset. Every named file that does not exist yet leaves its field empty; those are
    // logged together in one line. False (logged) when the file is not a JSON object.
    bool LoadFromFile(const std::string& file);
    // Both arguments are views, so the caller must keep the characters alive for the whole call.
    // Like LoadFromFile it changes this object and is not const, whereas the lookups are.
    bool LoadFromJsonText(std::string_view text, std::string_view sourceName);

    // Only declared here, with the definition after the class; being a template, it has to stay in
    // the header so that each user of it can instantiate it.
    template <class S, class V> static void Fields(S& s, V&& v);
};

// Visits the members in declaration order. The visitor is used as an lvalue in every call and
// never forwarded, so one visitor object sees the whole registry and may collect state on the way,
// such as a list of problems.
template <class S, class V> void PrefabHolder::Fields(S& s, V&& v) {
    v("colorSlotPrefab", s.colorSlotPrefab);
    v("colorSlotModulePrefab", s.colorSlotModulePrefab);
    // Members marked as not read at their declaration are visited like the others, so removing one
    // means removing its declaration and its line here together.
    v("screwPrefab", s.screwPrefab);
    v("panelPrefab", s.panelPrefab);
    v("holePrefab", s.holePrefab);
    v("ropeProvider", s.ropeProvider);
    v("colorSwapRopeProvider", s.colorSwapRopeProvider);
    v("swapRopeCarrierProvider", s.swapRopeCarrierProvider);
    v("swapPunchParticle", s.swapPunchParticle);
    v("ropePieceProvider", s.ropePieceProvider);
    v("ropeHolderProvider", s.ropeHolderProvider);
    v("ropePopParticle", s.ropePopParticle);
    v("panelShatterParticle", s.panelShatterParticle);
    v("slotModuleCompleteParticle", s.slotModuleCompleteParticle);
    v("keyPrefab", s.keyPrefab);
    // The one plain string at this level; a visitor that accepts only template references would
    // not compile against this line.
    v("keySingleImage", s.keySingleImage);
    v("lockImagePrefab", s.lockImagePrefab);
    v("iapPurchasingUIPrefab", s.iapPurchasingUIPrefab);
    v("bonusSlotProvider", s.bonusSlotProvider);
    v("powerUpPurchasePanel", s.powerUpPurchasePanel);
    v("settingsPopup", s.settingsPopup);
    v("shopPopup", s.shopPopup);
    v("removeAdsPopUp", s.removeAdsPopUp);
    v("outOfLivesPopUpProvider", s.outOfLivesPopUpProvider);
    v("failMenuPopUpProvider", s.failMenuPopUpProvider);
    v("metaUiPopUpProvider", s.metaUiPopUpProvider);
    v("tryAgainPopUpProvider", s.tryAgainPopUpProvider);
    v("hardLevelMenu", s.hardLevelMenu);
    v("timerLevelMenu", s.timerLevelMenu);
    v("iceBodyProvider", s.iceBodyProvider);
    v("bombBodyProvider", s.bombBodyProvider);
    v("shutterBodyProvider", s.shutterBodyProvider);
    v("chainProvider", s.chainProvider);
    v("chainPieceProvider", s.chainPieceProvider);
    v("chainHolderProvider", s.chainHolderProvider);
    v("miniChainProvider", s.miniChainProvider);
    v("newFeaturePopUpProvider", s.newFeaturePopUpProvider);
    v("bombExplosionParticle", s.bombExplosionParticle);
    // The five fail contents are matched by key, so the FailType order of their declaration has no
    // effect on the asset.
    v("slotFailContent", s.slotFailContent);
    v("bombFailContent", s.bombFailContent);
    v("iceFailContent", s.iceFailContent);
    v("shutterFailContent", s.shutterFailContent);
    v("timeOutFailContent", s.timeOutFailContent);
    v("throwableScrewParticlePrefab", s.throwableScrewParticlePrefab);
    // From here on the values are whole groups. For example, battlePassPrefabs arrives as one
    // struct, and its own Fields then supplies keys such as scrollItemPrefab, which are relative
    // to that group.
    v("failOfferPrefabs", s.failOfferPrefabs);
    v("battlePassPrefabs", s.battlePassPrefabs);
    v("winStreakPrefabs", s.winStreakPrefabs);
    v("bullseyePrefabs", s.bullseyePrefabs);
    v("tugOfWarPrefabs", s.tugOfWarPrefabs);
    v("leaguesPrefabs", s.leaguesPrefabs);
    v("treasureClimbPrefabs", s.treasureClimbPrefabs);
    v("balloonRacePrefabs", s.balloonRacePrefabs);
    v("gameEventPrefabs", s.gameEventPrefabs);
    v("tooltipPrefabs", s.tooltipPrefabs);
    v("rewardPopupPrefabs", s.rewardPopupPrefabs);
    // Passes the wrapper struct, not the vector inside it.
    v("itemUIPrefabs", s.itemUIPrefabs);
    v("spinPopupPrefabs", s.spinPopupPrefabs);
    v("videoMeterPopupPrefabs", s.videoMeterPopupPrefabs);
    v("profilePrefabs", s.profilePrefabs);
}

} // namespace Ravi
