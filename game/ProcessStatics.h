#pragma once
// Every piece of process-wide state in game/, with why it lives for the process; the engine's list
// is engine/core/ProcessStatics.h, which also says how to find them in the built libraries. Nothing
// is declared here: this header is the list, and a static added to the game is added to it.
//
// The design makes three kinds of state class-wide: scene singletons, static events and the zone
// chain. Everything is main-thread only. Refs read null once their target is destroyed, so a world
// that ends leaves no dangling pointer in them; events keep their handlers until those disconnect.
//
// Scene singletons: the one live instance of a class, found through Instance()
//   SingletonBase<T>::instance (spine/SingletonBase.h)  for AnalyticsLogs, CurrencyManager,
//       CurrencyUI2DExplosion, CurrencyUIFlyingCoins, CurrencyUITextPunch, GameManager,
//       LevelManager, Miner, ScreenIndicator, Train: set by the instance that accepts itself.
//   Singleton<T>::instance, shuttingDown (utils/Singleton.h)  the lazily made persistent singleton;
//       shuttingDown keeps teardown code from making a fresh one (tests call ResetShutdown).
//   ObjectPool::instance, TouchInput2D::instance, TouchInput3D::instance  the same for classes that
//       keep their own (the first live one stays, a second goes); JoystickInputManager::instance
//       (the newest one).
//
// Static events: the design's notifications, held by the class that announces them, so a listener
// needs no reference to the announcer. Those heard by a feature on a lower floor are declared in
// spine/FeatureEvents.h (ZoneView's two in spine/ZoneView.h), each still named and raised by its
// owner below. Owners and events:
//   flow     GameInitializer.OnGameSceneInitialized; LevelManager.OnStartGame, OnWinGame,
//            OnLoseGame, OnPauseGame, OnUnpauseGame; GameManager.OnInitialization, OnLoadingScene,
//            OnLoadingFirstScene, OnSceneReset; SplashScreenController.OnSplashScreenStarted,
//            OnAllLogosShowed; Zone.OnZoneEnter, OnZoneExit; ComingSoonSign.OnReached;
//            TutorialPanel.OnStartTutorialStep, OnEndTutorialStep; TapToPlay.OnTapped;
//            WinScreen.OnNextButton; LoseScreen.OnRetryButton; HackerHelper.OnMustHack
//   mining   Miner.OnStartMining, OnStopMining, OnEnterExitTrain, OnDrive, OnJumping, OnSetHidden,
//            OnMustChangeToMiningCamera; MiningBlock.OnBlockHit, OnBlockMined;
//            CollectableOre.OnBlockCollected; JoystickInputManager.onPointerDown, onPointerUp
//   train    Train.OnTrainStartedMoving, OnTrainStoppedMoving, OnMustChangeToTrainCamera;
//            TrainStation.OnTrainArrivedAtStation, OnTrainLeftStation; RailSegment.OnMustThrowIron,
//            OnAnySegmentBuilt; RailSpawner.OnSegmentSetAsBuildable; Passenger.OnEnteredWagon;
//            Wagon_Passengers.OnFinishedPassengerLoadUnload, OnHasNoPassengers;
//            Wagon_GoldOreBuyer.OnOreBought
//   economy  CurrencyManager.OnCurrencyUpdate, OnCustomCurrencyUpdate; UpgradeScreen.OnUpgradeBought,
//            OnUpgradeScreenClosed, OnMustShowUpgradeScreen, OnMustHideUpgradeScreen (also named
//            Wagon_Upgrades.OnMustShowUpgradeScreen, OnMustHideUpgradeScreen); CurrencyCollectable.OnAnyCollected;
//            CurrencyUI2DExplosion.OnFinishedAnimation
//   menu     PauseButton.OnPressed; PauseMenu.OnMenuOpened, OnMenuClosed; GameSettings.OnSettingsChanged;
//            ProgressReset.OnProgressReset
//   utils    TouchInput2D and TouchInput3D.OnInputStart, OnInputMoved, OnInputEnd;
//            TouchHandler2D.OnTapped, OnSwipe, OnMove
//   demo     DemoSpawner.OnSpawned
//
// The zone chain
//   ZoneView::current_, last_ (spine/ZoneView.h)  the zone the player is in and the one before,
//       read by every feature that asks where the player is (ZoneView::Current, Zone::Current).
//   Zone::IsFirstZoneLoaded              whether a zone was entered since the zone loader woke (the
//                                        first one entered loads its terrains at once).
//
// Registries of live instances, kept so a lookup walks a short list instead of the scene
//   MiningTerrain::awake_ (mining/MiningTerrain.h), TrainStation::awake_ (train/TrainStation.h),
//   CurrencyHUD: Counters() (economy/CurrencyHUD.cpp)  Refs, pruned of the destroyed as they are read.
//
// Shared by all instances of one class
//   MiningBlock::oresContainer_          the object that parents every released ore piece, made on
//                                        first use in the current world.
//   WheelRotator::currentDistance        the distance the train moved this frame, shared by its wheels.
//   TouchInput2D and TouchInput3D: inputStarted, the start/runtime/end positions and times
//                                        the touch in progress, read by anyone without the instance.
//   CurrencyUITextPunch, CurrencyUI2DExplosion, CurrencyUIFlyingCoins: Live()::warned
//                                        whether the "no ... is loaded" warning was written already.
//
// Not state: constant tables (k... arrays, GiantNumber::alphabet, GameManager::NotFoundStr) and the
// registration flags (kRegistered, registered: static const bool = Register(...)) run once at start.
