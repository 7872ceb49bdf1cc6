// The DOM tree probe: walks document.body and returns the page as one
// semantic tree in JSON text, measured with the page's own layout. It changes
// nothing in the page and throws when a budget is exceeded.
(() => {
  const nodeBudget = 10000;
  const depthBudget = 100;
  const fragmentBudget = 100000;
  const skippedTags = new Set(['script', 'style', 'defs', 'symbol']);
  const roleByTag = {
    button: 'button', input: 'textField', textarea: 'textField', select: 'menu', img: 'image', svg: 'image',
    nav: 'navigation', ul: 'list', ol: 'list', li: 'listRow',
  };
  const clickableTags = new Set(['button', 'input', 'select', 'textarea']);
  const childlessTags = new Set(['input', 'textarea']);
  const fixedContainerProperties = ['transform', 'filter', 'perspective', 'translate', 'rotate', 'scale'];
  const containWords = ['layout', 'paint', 'strict', 'content'];
  const willChangeWords = ['transform', 'filter', 'perspective', 'contain', 'translate', 'rotate', 'scale'];
  const scrollX = window.scrollX;
  const scrollY = window.scrollY;
  let entered = 0;
  let fragmentTotal = 0;

  const frameOf = r => ({x: r.x, y: r.y, width: r.width, height: r.height});
  const putRect = (attributes, key, r) => {
    attributes[key + 'X'] = r.x;
    attributes[key + 'Y'] = r.y;
    attributes[key + 'Width'] = r.width;
    attributes[key + 'Height'] = r.height;
  };
  const labelOf = element => {
    const aria = element.getAttribute('aria-label');
    if (aria) return aria;
    const title = element.getAttribute('title');
    return title ? title : null;
  };
  const roleOf = (element, tag) => {
    const role = element.getAttribute('role');
    if (role) return role;
    return Object.prototype.hasOwnProperty.call(roleByTag, tag) ? roleByTag[tag] : 'container';
  };
  const formsFixedContainer = style => {
    if (fixedContainerProperties.some(name => style[name] && style[name] !== 'none')) return true;
    const contain = (style.contain || '').split(/\s+/);
    if (contain.some(word => containWords.includes(word))) return true;
    return (style.willChange || '').split(',').map(word => word.trim()).some(word => willChangeWords.includes(word));
  };
  const isScrollContainer = style =>
    ['auto', 'scroll'].includes(style.overflowX) || ['auto', 'scroll'].includes(style.overflowY);

  const scrollGeometry = (element, style, attributes) => {
    if (style.transform !== 'none') {
      const matrix = new DOMMatrix(style.transform);
      if (!matrix.is2D || matrix.b !== 0 || matrix.c !== 0) throw new Error('Transformed scroll geometry unavailable');
    }
    const box = element.getBoundingClientRect();
    const sx = element.offsetWidth === 0 ? 1 : box.width / element.offsetWidth;
    const sy = element.offsetHeight === 0 ? 1 : box.height / element.offsetHeight;
    putRect(attributes, 'web.scrollViewport', {
      x: box.x + element.clientLeft * sx, y: box.y + element.clientTop * sy,
      width: element.clientWidth * sx, height: element.clientHeight * sy,
    });
    putRect(attributes, 'web.scrollBounds', {
      x: box.x + (element.clientLeft - element.scrollLeft) * sx, y: box.y + (element.clientTop - element.scrollTop) * sy,
      width: element.scrollWidth * sx, height: element.scrollHeight * sy,
    });
  };

  const putFragments = (attributes, key, rects) => {
    fragmentTotal += rects.length;
    if (fragmentTotal > fragmentBudget) throw new Error('DOM fragment budget exceeded');
    attributes[key + 'Count'] = rects.length;
    for (let i = 0; i < rects.length; i++) putRect(attributes, key + i, rects[i]);
  };

  const walk = (node, depth, context) => {
    entered += 1;
    if (entered > nodeBudget || depth > depthBudget) throw new Error('DOM budget exceeded');
    const isText = node.nodeType === Node.TEXT_NODE;
    if (isText && node.textContent.trim() === '') return null;
    if (!isText && node.nodeType !== Node.ELEMENT_NODE) return null;
    const element = isText ? node.parentElement : node;
    const tag = isText ? '#text' : node.tagName.toLowerCase();
    if (!isText && skippedTags.has(tag)) return null;

    let box;
    let rects;
    if (isText) {
      const range = document.createRange();
      range.selectNodeContents(node);
      box = range.getBoundingClientRect();
      rects = Array.from(range.getClientRects());
    } else {
      box = node.getBoundingClientRect();
      rects = Array.from(node.getClientRects());
    }
    const style = getComputedStyle(element);

    const label = isText ? null : labelOf(node);
    const focusable = !isText && (node.tabIndex >= 0 || node.isContentEditable);
    const clickable = !isText && (clickableTags.has(tag) || (tag === 'a' && node.hasAttribute('href')) ||
                                  typeof node.onclick === 'function');
    const visible = context.visible && style.display !== 'none' && style.visibility !== 'hidden' &&
                    style.visibility !== 'collapse' && parseFloat(style.opacity) > 0 && rects.length > 0;
    let positioning = context.positioning;
    if (!isText && (style.position === 'absolute' || style.position === 'fixed'))
      positioning = {root: depth, block: style.position === 'fixed' ? context.fixed : context.absolute};
    const fixedContainer = !isText && formsFixedContainer(style);

    const attributes = {};
    attributes['web.tag'] = tag;
    attributes['web.observer'] = 'WKWebView DOM';
    attributes['web.frame'] = 'main';
    attributes['web.domDepth'] = depth;
    attributes['web.position'] = style.position;
    attributes['web.overflowX'] = style.overflowX;
    attributes['web.overflowY'] = style.overflowY;
    attributes['web.fixedContainer'] = fixedContainer;
    attributes['web.scrollX'] = scrollX;
    attributes['web.scrollY'] = scrollY;
    attributes['web.isClickable'] = clickable;
    attributes['web.isFocusable'] = focusable;
    attributes['web.interactionMeasured'] = style.pointerEvents === 'none' && !focusable && !clickable;
    attributes['web.hasInteractiveAncestor'] = context.interactive;
    attributes['web.pointerEvents'] = style.pointerEvents;
    if (positioning) {
      attributes['web.positioningRootDepth'] = positioning.root;
      attributes['web.containingBlockDepth'] = positioning.block;
    }
    if (!isText) {
      if (node.id) attributes['web.id'] = node.id;
      if (label) attributes['accessibilityLabel'] = label;
      attributes['web.enabled'] = node.disabled !== true && node.getAttribute('aria-disabled') !== 'true';
    }
    if (isText) {
      putFragments(attributes, 'web.textFragment', rects);
    } else if (node instanceof HTMLElement && style.display === 'inline') {
      attributes['web.inlineCandidate'] = true;
      putFragments(attributes, 'web.inlineFragment', rects);
    }
    if (!isText && isScrollContainer(style)) scrollGeometry(node, style, attributes);

    const children = [];
    if (!isText && !childlessTags.has(tag)) {
      const inner = {
        visible,
        interactive: context.interactive || focusable || clickable,
        positioning,
        absolute: style.position !== 'static' || fixedContainer ? depth : context.absolute,
        fixed: fixedContainer ? depth : context.fixed,
      };
      for (const child of node.childNodes) {
        const described = walk(child, depth + 1, inner);
        if (described) children.push(described);
      }
    }

    const described = {
      id: isText ? '' : node.id,
      role: isText ? 'text' : roleOf(node, tag),
      frame: frameOf(box),
      text: isText ? node.textContent.trim() : label,
      isVisible: visible,
      attributes,
      children,
    };
    if (!isText && style.zIndex !== 'auto' && Number.isFinite(Number(style.zIndex))) described.zIndex = Number(style.zIndex);
    return described;
  };

  const root = walk(document.body, 1, {visible: true, interactive: false, positioning: null, absolute: -1, fixed: -1});
  root.frame = {x: 0, y: 0, width: innerWidth, height: innerHeight};
  putRect(root.attributes, 'web.documentViewport', root.frame);
  putRect(root.attributes, 'web.documentBounds', {
    x: -scrollX, y: -scrollY,
    width: Math.max(innerWidth, document.documentElement.scrollWidth),
    height: Math.max(innerHeight, document.documentElement.scrollHeight),
  });
  return JSON.stringify(root);
})()
