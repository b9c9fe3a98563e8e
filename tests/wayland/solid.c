// A native Wayland client whose one window shows a single colour, which no X read can see.
//   wayland_solid RRGGBB [WIDTH HEIGHT]
// The window is titled "solid" with the app id "huewick.solid"; it says on standard error when its
// first picture is committed, and ends when the compositor closes it or the connection ends.
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

struct client {
    struct wl_compositor* compositor;
    struct wl_shm* shm;
    struct xdg_wm_base* wm_base;
    struct wl_surface* surface;
    uint32_t colour;
    int width, height;                        // of the picture shown
    int configured_width, configured_height;  // what the compositor asks for; 0 leaves it to us
    int running;
};

static void global_added(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version) {
    struct client* c = data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        c->compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        c->shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        c->wm_base = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static void ping(void* data, struct xdg_wm_base* wm_base, uint32_t serial) {
    (void)data;
    xdg_wm_base_pong(wm_base, serial);
}

static const struct xdg_wm_base_listener wm_base_listener = {ping};

static int draw(struct client* c) {
    const int stride = c->width * 4, size = stride * c->height;
    const int fd = memfd_create("solid", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return -1;
    uint32_t* pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return -1;
    }
    for (int i = 0; i < c->width * c->height; i++) pixels[i] = 0xFF000000u | c->colour;
    munmap(pixels, size);
    struct wl_shm_pool* pool = wl_shm_create_pool(c->shm, fd, size);
    struct wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, c->width, c->height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_surface_attach(c->surface, buffer, 0, 0);
    wl_surface_damage(c->surface, 0, 0, c->width, c->height);
    wl_surface_commit(c->surface);
    fprintf(stderr, "solid: committed %dx%d #%06X\n", c->width, c->height, c->colour);
    return 0;
}

static void surface_configure(void* data, struct xdg_surface* xdg_surface, uint32_t serial) {
    struct client* c = data;
    xdg_surface_ack_configure(xdg_surface, serial);
    if (c->configured_width > 0 && c->configured_height > 0) {
        c->width = c->configured_width;
        c->height = c->configured_height;
    }
    if (draw(c) != 0) c->running = 0;
}

static const struct xdg_surface_listener surface_listener = {surface_configure};

static void toplevel_configure(void* data, struct xdg_toplevel* toplevel, int32_t width, int32_t height,
                               struct wl_array* states) {
    struct client* c = data;
    (void)toplevel, (void)states;
    c->configured_width = width;
    c->configured_height = height;
}

static void toplevel_close(void* data, struct xdg_toplevel* toplevel) {
    struct client* c = data;
    (void)toplevel;
    c->running = 0;
}

// Bound at version 1: the later events are never sent.
static const struct xdg_toplevel_listener toplevel_listener = {.configure = toplevel_configure,
                                                               .close = toplevel_close};

int main(int argc, char** argv) {
    struct client c = {.colour = 0xC0FFEE, .width = 400, .height = 300, .running = 1};
    if (argc > 1) c.colour = (uint32_t)strtoul(argv[1], NULL, 16) & 0xFFFFFFu;
    if (argc > 3) {
        c.width = atoi(argv[2]);
        c.height = atoi(argv[3]);
    }
    if (c.width <= 0 || c.height <= 0) {
        fprintf(stderr, "usage: %s RRGGBB [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "solid: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &c);
    wl_display_roundtrip(display);
    if (!c.compositor || !c.shm || !c.wm_base) {
        fprintf(stderr, "solid: the compositor lacks wl_compositor, wl_shm or xdg_wm_base\n");
        return 1;
    }
    xdg_wm_base_add_listener(c.wm_base, &wm_base_listener, &c);
    c.surface = wl_compositor_create_surface(c.compositor);
    struct xdg_surface* xdg_surface = xdg_wm_base_get_xdg_surface(c.wm_base, c.surface);
    xdg_surface_add_listener(xdg_surface, &surface_listener, &c);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg_surface);
    xdg_toplevel_add_listener(toplevel, &toplevel_listener, &c);
    xdg_toplevel_set_title(toplevel, "solid");
    xdg_toplevel_set_app_id(toplevel, "huewick.solid");
    wl_surface_commit(c.surface);
    while (c.running && wl_display_dispatch(display) != -1) {
    }
    wl_display_disconnect(display);
    return 0;
}
