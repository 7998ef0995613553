#pragma once

// Shared tables: the action codes. A code travels with a text from the Java side
// or the game-server client to the screens (dispatchActionToScreens), or from a
// screen to the Java side as a request or share code. No other code is sent or
// tested by the game. Codes convert to int freely: the Java side passes plain ints.

/// A 32-bit signed code from 6000 to 6029; write ActionCode::kStatsFetched.
enum ActionCode : int {
    kWriteImagePermissionGranted = 6000,  ///< text: the decimal code passed with the request
    kShareThroughShareSheet = 6001,       ///< share code: the device's share sheet
    kWriteImagePermissionRefused = 6002,
    kFacebookLoginSucceeded = 6003,  ///< text: JSON {"id", "name", "email"}
    kFacebookLoginRequest = 6005,    ///< request code of the social-network login
    kShareOnFacebook = 6006,         ///< share code: the social network
    kFacebookLoginFailed = 6010,
    kFacebookFriendsList = 6011,      ///< text: the friends list
    kLeaderboardReply = 6012,         ///< text: the raw "get_leaderboard" reply
    kFriendsLeaderboardReply = 6013,  ///< text: the raw "get_friends_ldb" reply
    kGameServiceSignedIn = 6014,
    kFacebookSyncedWithServer = 6016,  ///< text: ""
    kStatsFetched = 6017,              ///< text: ""
    kReviewStepDone = 6024,
    kCountryChosen = 6025,
    kGlobalRank = 6028,                  ///< text: the rank in decimal
    kShareLeaderboardOnFacebook = 6029,  ///< share code: leaderboard screenshot on the social network
};
