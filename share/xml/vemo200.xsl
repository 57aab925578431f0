<?xml version="1.0" encoding="UTF-8"?>
<!--
  vemo200.xsl: turns a Vemo 2.0 card exported as XML into an SVG picture of its threads, pins,
  filling zones and tallies at true size (one SVG unit per tenth of a millimetre).

    xsltproc vemo200.xsl carte.xml > carte.svg

  or referenced by the card itself ("Transformation XSL" of the export), so a browser shows it.
  Names are matched by their local name, so the XDR form (with its namespace) draws too.
-->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/2000/svg">
  <xsl:output method="xml" encoding="UTF-8" indent="yes" media-type="image/svg+xml"/>

  <xsl:template match="/">
    <xsl:apply-templates select="*[local-name() = 'vemo']"/>
  </xsl:template>

  <xsl:template match="*[local-name() = 'vemo']">
    <xsl:variable name="size" select="*[local-name() = 'size']"/>
    <svg version="1.1" width="{$size/@cx div 10}mm" height="{$size/@cy div 10}mm"
         viewBox="0 0 {$size/@cx} {$size/@cy}">
      <title><xsl:value-of select="normalize-space(*[local-name() = 'title'])"/></title>
      <rect x="0" y="0" width="{$size/@cx}" height="{$size/@cy}" fill="white"/>
      <xsl:for-each select="*[local-name() = 'layers']/*[local-name() = 'layer']">
        <g id="layer{position()}">
          <xsl:apply-templates select="*[local-name() = 'fillers']/*[local-name() = 'filler']"/>
          <xsl:apply-templates select="*[local-name() = 'threads']/*[local-name() = 'thread']"/>
          <xsl:apply-templates select="*[local-name() = 'tallies']/*[local-name() = 'tally']"/>
          <xsl:apply-templates
              select="*[local-name() = 'threads']/*[local-name() = 'thread']/*[local-name() = 'pin']"/>
        </g>
      </xsl:for-each>
    </svg>
  </xsl:template>

  <!-- A thread: one segment per pin after the first, except where the thread arrives masked;
       wider for more than three bobbins. -->
  <xsl:template match="*[local-name() = 'thread']">
    <xsl:variable name="width">
      <xsl:choose>
        <xsl:when test="@bobins &gt; 3">4</xsl:when>
        <xsl:otherwise>2</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <g class="thread" stroke="black" stroke-width="{$width}" stroke-linecap="round" fill="none">
      <xsl:for-each select="*[local-name() = 'pin'][position() &gt; 1][not(@threadMasked = 'true')]">
        <xsl:variable name="from" select="preceding-sibling::*[local-name() = 'pin'][1]"/>
        <line x1="{$from/@x}" y1="{$from/@y}" x2="{@x}" y2="{@y}"/>
      </xsl:for-each>
    </g>
  </xsl:template>

  <!-- A pin that is not hidden: a dot where the pin goes. -->
  <xsl:template match="*[local-name() = 'pin']">
    <xsl:if test="not(@hidden = 'true')">
      <circle class="pin" cx="{@x}" cy="{@y}" r="6" fill="black"/>
    </xsl:if>
  </xsl:template>

  <xsl:template match="*[local-name() = 'filler']">
    <polygon class="filler" fill="#c8c8c8" stroke="#808080" stroke-width="2">
      <xsl:attribute name="points"><xsl:call-template name="points"/></xsl:attribute>
    </polygon>
  </xsl:template>

  <xsl:template match="*[local-name() = 'tally']">
    <polygon class="tally" fill="black" stroke="black" stroke-width="2">
      <xsl:attribute name="points"><xsl:call-template name="points"/></xsl:attribute>
    </polygon>
  </xsl:template>

  <!-- "x,y x,y ..." of the pins of the current element. -->
  <xsl:template name="points">
    <xsl:for-each select="*[local-name() = 'pin']">
      <xsl:if test="position() &gt; 1">
        <xsl:text> </xsl:text>
      </xsl:if>
      <xsl:value-of select="concat(@x, ',', @y)"/>
    </xsl:for-each>
  </xsl:template>

</xsl:stylesheet>
