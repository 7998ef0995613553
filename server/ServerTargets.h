#pragma once

#include <string>

#include "engine/Value.h"

// What the game-server client hands replies to beyond the stored settings: the
// bookmark list (kept by GameHandler) and the play screen's solution. Each owner
// adopts the interface, so the client needs none of their classes.

/// The bookmark records the client keeps in step with the server. GameHandler,
/// which owns the list, implements it and registers itself with
/// ServerInteraction::setBookmarkSyncTarget.
class BookmarkSyncTarget {
public:
    virtual ~BookmarkSyncTarget() = default;
    /// Marks synced every record that an upload carried as it is now (same deal,
    /// date and deleted flag: see bookmarkWasCarried); records added or revived
    /// while the upload was out stay unsynced for the next one.
    virtual void markUploadedBookmarksSynced(const engine::ValueVector& carried) = 0;
    /// A non-empty list from the server replaces the local records; an empty one keeps them.
    virtual void manageBookmarkedGameResponseFromServer(engine::ValueVector list) = 0;
};

/// A screen that shows one deal and offers its solution: the play screen
/// (LayerTag 5000, a direct child of the running scene) implements it.
class SolutionTarget {
public:
    virtual ~SolutionTarget() = default;
    /// The deal on the table.
    virtual int getSolutionDealNumber() const = 0;
    /// Takes the deal's solution text and marks its solution as known.
    virtual void takeSolutionFromServer(const std::string& solution) = 0;
};
