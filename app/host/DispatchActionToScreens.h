#pragma once

#include <string>

/// Delivers one action code with its text to every direct child of the running
/// scene that receives codes (an ActionCodeReceiver: the base layer and its
/// screens), in child order; other children are skipped. The walk goes over a
/// retaining copy of the child list, so a receiver may add or remove layers: the
/// removed stay valid until the walk ends, the added receive nothing.
void dispatchActionToScreens(int code, const std::string& response);
