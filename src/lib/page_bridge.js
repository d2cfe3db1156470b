function invoke(cmd, args) {
  const bridge = window.__qwkBridge;
  return bridge?.invoke ? bridge.invoke(cmd, args || {}) : Promise.reject(new Error("no ipc"));
}

function isExternal(href) {
  let url;
  try {
    url = new URL(href, location.href);
  } catch {
    return false;
  }
  const isWeb = url.protocol === "https:" || url.protocol === "http:";
  return isWeb && url.origin !== location.origin && !/^(qwkasset|qwkapp)\.localhost$/.test(url.hostname);
}

function openExternal(href) {
  const url = new URL(href, location.href).href;
  invoke("qwk_open_external", { url }).catch((error) => console.warn("[quenwick] external link blocked:", error));
}

function routeClick(event) {
  const link = event.target?.closest?.("a[href]");
  if (!link || event.defaultPrevented) return;
  // The `href` of a link in an SVG picture is an object.
  const href = link.href.baseVal ?? link.href;
  if (!isExternal(href)) return;
  event.preventDefault();
  openExternal(href);
}

// Styled through the object model, which a policy that forbids style attributes still allows.
function createElement(tag, text, style = "") {
  const element = document.createElement(tag);
  element.textContent = text;
  element.style.cssText = style;
  return element;
}

function showUpdateNotice(event) {
  const boxStyle =
    "position:fixed;right:16px;bottom:16px;z-index:2147483647;background:#1d2230;color:#eef;" +
    "font:14px/1.4 system-ui,sans-serif;padding:12px 14px;border-radius:8px;box-shadow:0 4px 18px rgba(0,0,0,.4)";
  const buttonStyle = "margin:8px 8px 0 0;padding:4px 10px;cursor:pointer";
  const box = createElement("div", "", boxStyle);
  const message = createElement("div", `Update ${event.detail?.version || ""} is available.`);
  const install = createElement("button", "Install & restart", buttonStyle);
  const later = createElement("button", "Later", buttonStyle);

  install.addEventListener("click", () => {
    install.disabled = true;
    message.textContent = "Downloading update...";
    invoke("qwk_install_update").catch((error) => {
      message.textContent = `Update failed: ${error}`;
    });
  });
  later.addEventListener("click", () => box.remove());

  box.setAttribute("role", "status");
  box.append(message, install, later);
  (document.body ?? document.documentElement).append(box);
}

document.addEventListener("click", routeClick, true);

const nativeOpen = window.open;
window.open = function (href) {
  if (!href || !isExternal(String(href))) return nativeOpen.apply(window, arguments);
  openExternal(String(href));
  return null;
};

window.__qwkOpenExternal = openExternal;
window.addEventListener("qwk-update-available", showUpdateNotice);
