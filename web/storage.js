// The page's side of the browser build, run before the game starts (linked with --pre-js):
// where the packed files are, the data folder kept in the browser's storage, and one open copy of
// the game per browser.
//
// The data folder is /save, an IndexedDB file system (IDBFS): it is filled from the browser's
// storage before main runs, and every file the game replaces there (profile, settings) is copied
// back, the whole folder in one IndexedDB transaction, so a page closed mid-copy keeps the last
// complete folder.
var Module = typeof Module !== 'undefined' ? Module : {};

var skyStorage = {
  folder: '/save',
  busy: false,
  again: false,
  // Called by the game after each file it replaced in the data folder.
  changed: function () {
    if (skyStorage.busy) {
      skyStorage.again = true;
      return;
    }
    skyStorage.busy = true;
    FS.syncfs(false, function (err) {
      skyStorage.busy = false;
      if (err) console.error('storage: the data folder was not kept: ' + err);
      if (skyStorage.onSaved) skyStorage.onSaved(err);
      if (skyStorage.again) {
        skyStorage.again = false;
        skyStorage.changed();
      }
    });
  },
};

// The music: Ogg Vorbis files beside the page (music/NAME.ogg), not in the packed data, so that the
// first screens need not wait for them. They are fetched one at a time once the game runs, the
// lobby's first, into the music folder the game reads (frontend/web/audio_prerendered.cpp).
var skyMusic = {
  folder: '/prebuilt/music',
  names: [],
  has: function (name) {
    try {
      return !!FS.analyzePath(skyMusic.folder + '/' + name + '.ogg').exists;
    } catch (e) {
      return false;
    }
  },
  put: function (name, bytes) {
    if (!skyMusic.has(name)) FS.writeFile(skyMusic.folder + '/' + name + '.ogg', bytes);
  },
  // In the background, in order; each file at most once.
  loadAll: function (first) {
    var order = [first].concat(skyMusic.names.filter(function (n) { return n !== first; }));
    var next = function () {
      while (order.length && skyMusic.has(order[0])) order.shift();
      if (!order.length) return;
      var name = order.shift();
      fetch('music/' + name + '.ogg')
        .then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        })
        .then(function (b) { skyMusic.put(name, new Uint8Array(b)); },
              function (e) { console.warn('music: ' + name + ' not fetched yet (' + e + ')'); })
        .then(next);
    };
    next();
  },
  // Now, blocking (the game wants the clip this frame): true once the file is in the folder.
  fetchNow: function (name) {
    if (skyMusic.has(name)) return true;
    if (skyMusic.names.indexOf(name) < 0) return false;
    try {
      var x = new XMLHttpRequest();
      x.open('GET', 'music/' + name + '.ogg', false);
      x.overrideMimeType('text/plain; charset=x-user-defined');
      x.send();
      if (x.status !== 200) return false;
      var t = x.responseText;
      var bytes = new Uint8Array(t.length);
      for (var i = 0; i < t.length; ++i) bytes[i] = t.charCodeAt(i) & 255;
      skyMusic.put(name, bytes);
      return true;
    } catch (e) {
      console.warn('music: ' + name + ' cannot be fetched (' + e + ')');
      return false;
    }
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The music files' names are written beside them by the build (web/stamp.mjs).
  FS.mkdirTree(skyMusic.folder);
  addRunDependency('skyMusicNames');
  fetch('music/list.json')
    .then(function (r) { return r.json(); })
    .then(function (names) { skyMusic.names = names; },
          function (e) { console.warn('music: no list of the music files (' + e + ')'); })
    .then(function () { removeRunDependency('skyMusicNames'); });
});
Module.preRun.push(function () {
  // Where the packed files are (see cmake/web.cmake).
  ENV.SKY_CONTENT_DIR = '/content';
  ENV.SKY_FONT = '/prebuilt/font/glyphs.json';
  ENV.SKY_ART_DIR = '/prebuilt/art';
  ENV.SKY_MUSIC_DIR = '/prebuilt/music';

  FS.mkdir(skyStorage.folder);
  FS.mount(IDBFS, {}, skyStorage.folder);
  addRunDependency('skyStorage');
  var fill = function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('storage: the saved data could not be read: ' + err);
      removeRunDependency('skyStorage');
    });
  };
  // One copy of the game plays on the data folder at a time (a second tab would overwrite the
  // first one's saves): the second waits here until the first is closed. Pages outside a secure
  // context have no Web Locks and go on without.
  if (navigator.locks && navigator.locks.request) {
    var waiting = setTimeout(function () {
      if (Module.setStatus) Module.setStatus('Skyfold is open in another tab: close it to play here.');
    }, 500);
    navigator.locks.request('skyfold-data-folder', function () {
      clearTimeout(waiting);
      if (Module.setStatus) Module.setStatus('');
      fill();
      return new Promise(function () {});  // held while the page lives
    });
  } else {
    fill();
  }
});

// The page's view of the running world for tests, answered in developer mode only (?dev): see
// sky_probe in frontend/web/main_loop.cpp.
function skyProbe(query) {
  return Module.ccall('sky_probe', 'string', ['string'], [query]);
}
if (typeof window !== 'undefined') window.skyProbe = skyProbe;
