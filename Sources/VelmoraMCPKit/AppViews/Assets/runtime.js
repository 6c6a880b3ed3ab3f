// The view runtime of every app view page. It talks to the host by JSON-RPC
// 2.0 over window messages: it announces itself, applies the host's theme,
// reports the page's size and draws each tool result the host pushes through
// the view's render script. It offers the render scripts a small kit (QV) of
// DOM builders, formatters and drawing pieces. It is read-only: it never
// calls a tool and asks the host for nothing but initialisation.
"use strict";
(function () {
  const VERSION = "__VERSION__";
  const SVG_NS = "http://www.w3.org/2000/svg";
  const REQUEST_TIMEOUT_MS = 15000;
  const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
  const UNITS = ["B", "KB", "MB", "GB", "TB"];

  let nextId = 1;
  const pending = new Map();
  let initialised = false;
  let lastResult = null;
  let lastWidth = 0;
  let lastHeight = 0;
  let measureScheduled = false;

  // DOM builders: texts always become text nodes, never markup.
  function append(el, children) {
    for (const child of children.flat()) {
      if (child === null || child === undefined || child === false) continue;
      el.appendChild(typeof child === "object" ? child : document.createTextNode(String(child)));
    }
    return el;
  }
  function setAttrs(el, attrs, svg) {
    for (const [key, value] of Object.entries(attrs || {})) {
      if (value === null || value === undefined) continue;
      if (svg) {
        el.setAttribute(key, String(value));
        continue;
      }
      if (value === false) continue;
      if (key === "style" && typeof value === "object") Object.assign(el.style, value);
      else if (key === "text") el.textContent = String(value);
      else if (value === true) el.setAttribute(key, "");
      else el.setAttribute(key, String(value));
    }
    return el;
  }
  function h(tag, attrs, ...children) {
    return append(setAttrs(document.createElement(tag), attrs, false), children);
  }
  function s(tag, attrs, ...children) {
    return append(setAttrs(document.createElementNS(SVG_NS, tag), attrs, true), children);
  }

  // Formatters, in decimal units like the desktop application.
  function parts(bytes) {
    let value = typeof bytes === "number" && isFinite(bytes) ? bytes : 0;
    let unit = 0;
    while (Math.abs(value) >= 1000 && unit < 4) {
      value /= 1000;
      unit += 1;
    }
    if (unit === 0) return [String(Math.round(value)), "B"];
    let digits = Math.abs(value) >= 100 ? 1 : 2;
    if (unit < 4 && Math.abs(Number(value.toFixed(digits))) >= 1000) {
      value /= 1000;
      unit += 1;
      digits = Math.abs(value) >= 100 ? 1 : 2;
    }
    return [value.toFixed(digits), UNITS[unit]];
  }
  function size(bytes) {
    return parts(bytes).join(" ");
  }
  function bytesOf(v) {
    if (v === null || v === undefined) return 0;
    if (typeof v === "number") return v;
    const n = typeof v === "object" ? Number(v.bytes) : NaN;
    return isFinite(n) ? n : 0;
  }
  function pct(part, whole) {
    return whole > 0 ? Math.round((part / whole) * 100) : 0;
  }
  function count(n, noun, plural) {
    const num = typeof n === "number" && isFinite(n) ? n : 0;
    const word = num === 1 ? noun : plural || noun + "s";
    return num.toLocaleString("en-US") + " " + word;
  }
  // Names as every Velmora program shows them, so that a name cannot draw
  // something else (the C++ visible form keeps the same rules, by the same
  // Unicode properties): a backslash doubled; tab, line feed and carriage
  // return as \t \n \r; other control characters below 0x80 as \x and two
  // upper-case hexadecimal digits; every other control, the line and
  // paragraph separators, the characters drawn like the path separator
  // (U+2044, U+2215, U+FF0F) and every character that draws nothing (the
  // format characters, Cf, and the other default-ignorable ones) as \u and
  // four digits, or \u{E0041} beyond them; but a joiner (U+200C, U+200D)
  // between two characters shown as themselves and a variation selector
  // right after one stay, so letters and emoji keep their shapes; a space
  // of any kind (and the blank Braille pattern U+2800) that begins or ends
  // a name, the whole text or a part of a path after a "/", as \x20 for
  // U+0020 and \u00A0 and the like for the others; and each byte of a name
  // that is not UTF-8 as \x and its digits. Such a name comes as its file
  // URL ("file:///home/me/bad%FF.bin"), which keeps its bytes.
  const HEX = "0123456789ABCDEF";
  const hex = (n, digits) => {
    let out = "";
    for (let shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += HEX[(n >> shift) & 15];
    return out;
  };
  const CONTROL = /^[\p{Cc}\p{Zl}\p{Zp}\u2044\u2215\uFF0F]$/u;
  const INVISIBLE = /^[\p{Cf}\p{Default_Ignorable_Code_Point}]$/u;
  const SELECTOR = /^\p{Variation_Selector}$/u;
  const WHITE = /^\p{White_Space}$/u;
  // A unit is a character's code point, or { byte } for a byte that is not
  // part of valid UTF-8; a lone surrogate of a JavaScript text counts as
  // always written out.
  const isSurrogate = (c) => c >= 0xd800 && c <= 0xdfff;
  const isJoiner = (c) => c === 0x200c || c === 0x200d;
  const isSelector = (c) => SELECTOR.test(String.fromCodePoint(c));
  const isAlwaysWritten = (c) => isSurrogate(c) || CONTROL.test(String.fromCodePoint(c));
  const isInvisible = (c) => INVISIBLE.test(String.fromCodePoint(c));
  const isBlank = (c) => !isSurrogate(c) && (c === 0x2800 || (WHITE.test(String.fromCodePoint(c)) && !isAlwaysWritten(c)));
  const isBase = (c) =>
    typeof c === "number" && c !== 0x2f && c !== 0x5c && !isBlank(c) && !isAlwaysWritten(c) && !isInvisible(c);
  // Which units stand as they are on the text's own terms: not the blanks at
  // a name's ends, nor a joiner or selector that joins or selects nothing. A
  // name is the whole text, or in a path a part that begins after a "/" and
  // ends at the next "/" or the text's end; the text before the first "/"
  // ends no name there ("delete /home" in a sentence).
  function keptInContext(units) {
    const kept = units.map(() => true);
    const blank = (i) => typeof units[i] === "number" && isBlank(units[i]);
    for (let start = 0; start <= units.length; ) {
      let end = start;
      while (end < units.length && units[end] !== 0x2f) end += 1;
      for (let i = start; i < end && blank(i); i += 1) kept[i] = false;
      if (start > 0 || end === units.length) {
        for (let i = end; i > start && blank(i - 1); i -= 1) kept[i - 1] = false;
      }
      start = end + 1;
    }
    for (let i = 0; i < units.length; i += 1) {
      const c = units[i];
      if (typeof c !== "number") continue;
      if (isSelector(c)) {
        kept[i] = i > 0 && isBase(units[i - 1]);
      } else if (isJoiner(c)) {
        const before = units[i - 1];
        const after = i > 0 && (isBase(before) || (typeof before === "number" && isSelector(before) && kept[i - 1]));
        kept[i] = after && i + 1 < units.length && isBase(units[i + 1]);
      }
    }
    return kept;
  }
  function escapedCodePoint(c) {
    if (c <= 0xffff) return "\\u" + hex(c, 4);
    return "\\u{" + hex(c, c > 0xfffff ? 6 : 5) + "}";
  }
  function shownUnit(c, kept) {
    if (typeof c !== "number") return "\\x" + hex(c.byte, 2);
    if (c === 0x5c) return "\\\\";
    if (c === 0x09) return "\\t";
    if (c === 0x0a) return "\\n";
    if (c === 0x0d) return "\\r";
    if (c < 0x20 || c === 0x7f || (c < 0x80 && !kept)) return "\\x" + hex(c, 2);
    if (c < 0x80) return String.fromCharCode(c);
    if (!kept || isAlwaysWritten(c) || (isInvisible(c) && !isJoiner(c) && !isSelector(c))) return escapedCodePoint(c);
    return String.fromCodePoint(c);
  }
  function shown(units) {
    const kept = keptInContext(units);
    return units.map((c, i) => shownUnit(c, kept[i])).join("");
  }
  // The bytes of a file URL's path, or null for any other text.
  function urlBytes(text) {
    const m = /^file:\/\/(?:localhost)?(\/.*)$/s.exec(text);
    if (!m) return null;
    const bytes = [];
    const path = m[1];
    for (let i = 0; i < path.length; ) {
      if (path[i] === "%") {
        const pair = path.slice(i + 1, i + 3);
        if (!/^[0-9A-Fa-f]{2}$/.test(pair)) return null;
        bytes.push(parseInt(pair, 16));
        i += 3;
        continue;
      }
      const c = path.codePointAt(i);
      i += c > 0xffff ? 2 : 1;
      bytes.push(...new TextEncoder().encode(String.fromCodePoint(c)));
    }
    return bytes;
  }
  // The length of the well-formed UTF-8 sequence at `i`, or 0.
  function sequenceLength(b, i) {
    const c = b[i];
    const cont = (k) => i + k < b.length && (b[i + k] & 0xc0) === 0x80;
    if (c < 0x80) return 1;
    if (c >= 0xc2 && c <= 0xdf) return cont(1) ? 2 : 0;
    if (c >= 0xe0 && c <= 0xef) {
      const lo = c === 0xe0 ? 0xa0 : 0x80;
      const hi = c === 0xed ? 0x9f : 0xbf;
      return i + 1 < b.length && b[i + 1] >= lo && b[i + 1] <= hi && cont(2) ? 3 : 0;
    }
    if (c >= 0xf0 && c <= 0xf4) {
      const lo = c === 0xf0 ? 0x90 : 0x80;
      const hi = c === 0xf4 ? 0x8f : 0xbf;
      return i + 1 < b.length && b[i + 1] >= lo && b[i + 1] <= hi && cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
  }
  function unitsOfBytes(b) {
    const units = [];
    for (let i = 0; i < b.length; ) {
      const n = sequenceLength(b, i);
      if (n === 0) {
        units.push({ byte: b[i] });
        i += 1;
        continue;
      }
      let c = n === 1 ? b[i] : b[i] & (0xff >> (n + 1));
      for (let k = 1; k < n; k += 1) c = (c << 6) | (b[i + k] & 0x3f);
      units.push(c);
      i += n;
    }
    return units;
  }
  function unitsOfText(text) {
    const units = [];
    for (let i = 0; i < text.length; ) {
      const c = text.codePointAt(i);
      i += c > 0xffff ? 2 : 1;
      units.push(c);
    }
    return units;
  }
  function visible(p) {
    const text = String(p == null ? "" : p);
    const bytes = urlBytes(text);
    return shown(bytes ? unitsOfBytes(bytes) : unitsOfText(text));
  }
  // The users folder: "/Users/<name>" on the Mac, "/home/<name>" on Linux.
  function home(p) {
    const text = visible(p);
    const m = /^\/(?:Users|home)\/[^/]+(?=\/|$)/.exec(text);
    return m ? "~" + text.slice(m[0].length) : text;
  }
  function base(p) {
    const text = visible(p);
    if (text.indexOf("/") < 0) return text;
    const trimmed = text.replace(/\/+$/, "");
    const last = trimmed.slice(trimmed.lastIndexOf("/") + 1);
    return last === "" ? text.trim() : last;
  }
  function day(iso, granularity) {
    const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(String(iso == null ? "" : iso));
    if (!m) return "";
    const month = MONTHS[Number(m[2]) - 1];
    if (!month) return "";
    const d = String(Number(m[3]));
    if (granularity === "month") return month + " " + m[1];
    if (granularity === "week") return "Week of " + month + " " + d;
    return month + " " + d;
  }

  // Drawing pieces.
  function mark() {
    const rects = [
      [14, 14, 30, 56, "#A64DFF"],
      [14, 74, 30, 32, "#8656FF"],
      [48, 50, 24, 20, "#6A66FF"],
      [76, 14, 30, 34, "#4F7BFF"],
      [76, 52, 30, 54, "#3F93FF"],
    ];
    return s(
      "svg",
      { viewBox: "0 0 120 120", "aria-hidden": "true" },
      rects.map(([x, y, width, height, fill]) => s("rect", { x, y, width, height, rx: 6, fill })),
    );
  }
  function ageText(scanAge) {
    const hours = scanAge && typeof scanAge === "object" ? scanAge.age_hours : undefined;
    if (typeof hours !== "number" || !isFinite(hours)) return null;
    if (hours < 1) return "Scan under 1 h old";
    if (hours < 48) return "Scan " + Math.round(hours) + " h old";
    return "Scan " + Math.round(hours / 24) + " days old";
  }
  function top(title, scanAge) {
    const age = ageText(scanAge);
    return h(
      "div",
      { class: "top" },
      mark(),
      h("span", { class: "eyebrow", text: title }),
      h("span", { class: "spacer" }),
      age ? h("span", { text: age }) : null,
    );
  }
  function hero(bytes, of) {
    const [number, unit] = parts(bytes);
    return h(
      "div",
      { class: "hero" },
      h("span", { class: "num" }, number, h("small", { text: unit })),
      of !== undefined && of !== null ? h("span", { class: "of", text: of }) : null,
    );
  }
  function footer(text) {
    return h(
      "footer",
      null,
      mark(),
      h("span", { text: text || "Read-only. Velmora never deletes from chat; reclaim in the Velmora app." }),
    );
  }
  function pill(tier, label) {
    const cls = tier === "auto" || tier === "confirm" || tier === "destructive" ? tier : "muted";
    return h("span", { class: "pill " + cls }, label === undefined || label === null ? String(tier) : label);
  }
  function meter(fraction, extra) {
    const width = Math.min(100, Math.max(1.5, (Number(fraction) || 0) * 100));
    return h(
      "div",
      { class: extra ? "meter " + extra : "meter" },
      h("span", { style: { width: width.toFixed(1) + "%" } }),
    );
  }
  function pathEl(p) {
    return h("div", { class: "path mono", title: visible(p) }, h("bdi", { text: home(p) }));
  }

  const QV = Object.freeze({
    h, s, size, parts, bytesOf, pct, count, visible, home, base, day, top, hero, footer, pill, meter, pathEl, mark,
  });
  window.QV = QV;

  // Host messages.
  function post(message) {
    try {
      window.parent.postMessage(message, "*");
    } catch (e) {
      console.error(e);
    }
  }
  function request(method, params) {
    const id = nextId++;
    post({ jsonrpc: "2.0", id, method, params });
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        if (!pending.has(id)) return;
        pending.delete(id);
        reject(new Error(method + " timed out"));
      }, REQUEST_TIMEOUT_MS);
      pending.set(id, {
        resolve: (v) => {
          clearTimeout(timer);
          resolve(v);
        },
        reject: (e) => {
          clearTimeout(timer);
          reject(e);
        },
      });
    });
  }
  function notify(method, params) {
    post({ jsonrpc: "2.0", method, params });
  }
  function answer(id, result) {
    post({ jsonrpc: "2.0", id, result });
  }

  function reportSize() {
    if (!initialised || measureScheduled) return;
    measureScheduled = true;
    requestAnimationFrame(() => {
      measureScheduled = false;
      const root = document.documentElement;
      const saved = root.style.height;
      root.style.height = "max-content";
      const height = Math.ceil(root.getBoundingClientRect().height);
      root.style.height = saved;
      const width = Math.ceil(window.innerWidth);
      if (width !== lastWidth || height !== lastHeight) {
        lastWidth = width;
        lastHeight = height;
        notify("ui/notifications/size-changed", { width, height });
      }
    });
  }

  function show(node) {
    const app = document.getElementById("app");
    if (!app) return;
    app.replaceChildren(node);
    reportSize();
  }
  function showMessage(text) {
    show(h("div", null, top("Velmora"), h("p", { class: "empty", text })));
  }

  function draw(result) {
    lastResult = result;
    if (!result || typeof result !== "object") return;
    if (result.isError === true) {
      const texts = (Array.isArray(result.content) ? result.content : [])
        .filter((c) => c && typeof c.text === "string")
        .map((c) => c.text);
      const text = texts.join("\n");
      showMessage(text || "Velmora could not answer this request.");
      return;
    }
    if (result.structuredContent === undefined || result.structuredContent === null) {
      showMessage("This result has no data to draw.");
      return;
    }
    let node;
    try {
      node = window.VelmoraView.render(result.structuredContent, QV);
    } catch (e) {
      console.error(e);
      showMessage("This view could not draw the result.");
      return;
    }
    show(node);
  }

  function applyHostContext(context) {
    if (!context || typeof context !== "object") return;
    const root = document.documentElement;
    if (context.theme === "light" || context.theme === "dark") {
      root.setAttribute("data-theme", context.theme);
      root.style.colorScheme = context.theme;
    }
    const styles = context.styles && typeof context.styles === "object" ? context.styles : {};
    const variables = styles.variables && typeof styles.variables === "object" ? styles.variables : {};
    for (const [name, value] of Object.entries(variables)) {
      if (name.startsWith("--") && typeof value === "string") root.style.setProperty(name, value);
    }
    const fonts = styles.css && typeof styles.css === "object" ? styles.css.fonts : undefined;
    if (typeof fonts === "string" && !document.getElementById("host-fonts")) {
      const style = document.createElement("style");
      style.id = "host-fonts";
      style.textContent = fonts;
      document.head.appendChild(style);
    }
  }

  function onMessage(event) {
    if (event.source !== window.parent) return;
    const message = event.data;
    if (!message || typeof message !== "object" || message.jsonrpc !== "2.0") return;
    const hasId = message.id !== undefined && message.id !== null;
    if (hasId && message.method === undefined) {
      const settle = pending.get(message.id);
      if (!settle) return;
      pending.delete(message.id);
      if (message.error !== undefined) {
        const text = message.error && typeof message.error.message === "string" ? message.error.message : "error";
        settle.reject(new Error(text));
      } else {
        settle.resolve(message.result);
      }
      return;
    }
    if (typeof message.method !== "string") return;
    if (hasId) {
      if (message.method === "ui/resource-teardown" || message.method === "ping") {
        answer(message.id, {});
      } else {
        post({ jsonrpc: "2.0", id: message.id, error: { code: -32601, message: "Method not found" } });
      }
      return;
    }
    switch (message.method) {
      case "ui/notifications/tool-result":
        draw(message.params);
        break;
      case "ui/notifications/tool-cancelled":
        if (!lastResult) showMessage("The request was cancelled.");
        break;
      case "ui/notifications/host-context-changed":
        applyHostContext(message.params);
        reportSize();
        break;
      default:
        break;
    }
  }

  function start() {
    request("ui/initialize", {
      appInfo: { name: "Velmora", version: VERSION },
      appCapabilities: { availableDisplayModes: ["inline"] },
      protocolVersion: "2026-01-26",
    }).then(
      (result) => {
        applyHostContext(result && typeof result === "object" ? result.hostContext : undefined);
        notify("ui/notifications/initialized", {});
        initialised = true;
        reportSize();
        if (typeof ResizeObserver === "function") {
          const observer = new ResizeObserver(() => reportSize());
          observer.observe(document.documentElement);
          if (document.body) observer.observe(document.body);
        }
      },
      () => {
        showMessage("This view needs a host that supports MCP Apps.");
      },
    );
  }

  window.addEventListener("message", onMessage);
  if (document.readyState === "complete") start();
  else window.addEventListener("load", start);
})();
