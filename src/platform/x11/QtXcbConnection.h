#pragma once

struct xcb_connection_t;

// The X connection Qt's xcb platform uses; null on any other platform.
xcb_connection_t *qtXcbConnection();
