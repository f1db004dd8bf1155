#pragma once
// Every piece of process-wide state in engine/, in one place, with why it is process-wide rather
// than owned by a World. Nothing is declared here: this header is the list. A static that holds
// state and is not named here is a mistake, here or where it was added. The game's own list is in
// game/ProcessStatics.h.
//
// All of it is main-thread only unless said otherwise. Tests run many worlds in one process, one
// after the other: state below that a world leaves behind is either cleared by its owner (the
// notes say how) or harmless to the next world.
//
// To find them again, list the data symbols of the built libraries (a function-local static, a
// static member and a global in an anonymous namespace all show up) and read past the constants:
//   nm -C --defined-only build/dev/libengine_*.a | grep -E '^[0-9a-f]+ [bBdDuV] '
//
// core
//   RefTable::slots_ (Ref.h)             The slot table behind every Ref, and the handles of the
//                                        connection lists Listen handlers check. A Ref is a value
//                                        (index, generation) that must resolve from anywhere, across
//                                        frames and across worlds' objects, with no world at hand.
//   World: gCurrent (World.cpp)          The world that Time, Random, Instantiate, Destroy and the
//                                        lifecycle reach; set by the newest live world and while a
//                                        world steps or ends, restored after. World::Current() with
//                                        none ends the program with a message.
//   ComponentRegistry: types, hooks      Component types by name, registered from each type's own
//     (ComponentRegistry.cpp)            source before main (ORVANE_REGISTER_COMPONENT) or on first
//                                        AddComponent<T>; content names types before any world exists.
//   Object::ComponentTypeFor<T>::local   Each type's registry entry, looked up once per type.
//   Operations: operations (Operations.cpp)  Named operations content can call ("Mine"), registered
//                                        at start-up by the types that own them, like components.
//   Log: gStderrLevel, gCounts, OnMessage  The log is the process's: its stderr level (set from the
//     (Log.cpp)                          command line), the counts of lines written (run summaries and
//                                        tests; Log::ResetCounts) and the event every line reaches.
//   World::CloneTree: remap,             Scratch buffers kept between calls so a template copy or a
//   CopyReflectedFields: fields          field copy does not allocate them anew; thread_local, empty
//                                        between calls.
//
// data
//   Asset types: types (Asset.cpp)       Asset types by name, registered like components.
//   ContentChecks: checks (ContentCheck.cpp),  Checks of content files other modules read, and the
//   ContentLibrary::AddCheck: checks          game's checks of whole content, registered from their
//     (ContentLibrary.cpp)                    sources; `--validate` runs them all.
//   ContentLibrary: gCurrent             The library that loads during this run (the application's):
//     (ContentLibrary.cpp)               the newest live one, the one before it again when it ends;
//                                        null when none was made.
//   ProjectSettings::Current()::settings The layers, tags and collision matrix of content/project.json:
//                                        one project per process, read before the physics world is made.
//   ContentFile: failures, OnReadFailure Files that existed but could not be read, kept for the end
//     (ContentFile.cpp)                  of run report and raised to listeners; ClearReadFailures.
//
// analytics
//   AnalyticsReport: steps               The funnel's steps, named once by the game (SetFunnel).
//     (AnalyticsReport.cpp)
//
// motion
//   SplineFollower::OnEndReached()       Any follower that reached an end: one place to listen for
//                                        all of them (each follower has its own EndReached too).
//   gKept (MotionTypes.cpp)              A store that keeps the motion module's registrations linked.
//
// ui
//   Button::OnAnyClick                   Every button's click, before its own onClick: one place for a
//                                        tap sound.
//   Clipboard: text (Clipboard.cpp)      The text copied last, for a run without SDL's video (headless
//                                        tests, tools): the clipboard is the process's, as SDL's is.
//
// audio
//   MixerDevice::Shared()::device        The audio device, one per process, opened on first use and
//                                        never closed: closing waits for SDL's mixing thread, which a
//                                        world's restart need not pay. A world that ends hands it back
//                                        with Release, so the next starts from silence.
//
// app
//   gStop (Application.cpp)              Set by SIGINT/SIGTERM, read by the main loop (sig_atomic_t).
//   Application::EndForExit()::ended     The worlds and content of ended runs, left for the process's
//                                        exit on purpose (never freed), so a leak checker sees them
//                                        reachable.
//
// Not state: constant tables (the k... arrays, enum names), the reflection descriptors built on
// first use (FieldTypeOf<T>::Get()::t) and the registration flags (orvane_registered_N, static
// const bool ... = Register(...)): each is written once, before or at its first read, and read only.
